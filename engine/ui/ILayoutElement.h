#pragma once

namespace engine {

/// A component that tells layout groups and fitters how big its object wants to be. A negative value means "no
/// opinion"; among the elements of one object the highest priority with an opinion wins, ties take the largest.
/// CalculateLayoutInput* runs before the getters in each layout pass (horizontal first).
class ILayoutElement
{
public:
    virtual ~ILayoutElement() = default;

    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float GetMinWidth() const { return -1.0f; }
    virtual float GetPreferredWidth() const { return -1.0f; }
    virtual float GetFlexibleWidth() const { return -1.0f; }
    virtual float GetMinHeight() const { return -1.0f; }
    virtual float GetPreferredHeight() const { return -1.0f; }
    virtual float GetFlexibleHeight() const { return -1.0f; }
    virtual int GetLayoutPriority() const { return 0; }
};

/// A component that sets the size or position of rects (its own or its children's) during the layout pass.
class ILayoutController
{
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

/// A controller that sets its children's rects (a layout group), as opposed to its own (a fitter).
class ILayoutGroup : public ILayoutController
{};

}  // namespace engine
