#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class RecyclingListItem;
class RectTransform;

/// An item template of a recycling view: made from a registered template path, or from a builder.
struct RecyclingItemTemplate
{
    std::string name;          // what providers ask for
    std::string templatePath;  // a registered template; used when builder is empty
    Template::Builder builder;
    float padding = 0.0f;  // space after each item of this template (lists)
};

/// The views of a recycling list or grid, by template: idle ones wait inactive under the content, most recently
/// returned first out, so the same scroll always reuses the same views.
class RecyclingItemPool
{
public:
    void SetTemplates(std::vector<RecyclingItemTemplate> templates) { this->templates = std::move(templates); }
    const RecyclingItemTemplate* FindTemplate(std::string_view name) const;
    const std::vector<RecyclingItemTemplate>& GetTemplates() const { return templates; }

    /// An idle view of the template, or a new one under `content`; none (with an error line) for an unknown name.
    RecyclingListItem* Take(std::string_view name, RectTransform& content);
    /// Deactivates the view and keeps it for reuse.
    void Return(RecyclingListItem& item);
    int GetCreatedCount() const { return created; }
    /// Destroys every idle view.
    void Clear();
    /// Hides and destroys the item views under `content`: a copied list's views belong to no pool of its own.
    static void DropViews(RectTransform* content);

private:
    std::vector<RecyclingItemTemplate> templates;
    std::map<std::string, std::vector<Ref<RecyclingListItem>>, std::less<>> idle;
    int created = 0;
};

}  // namespace engine
