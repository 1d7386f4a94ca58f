/*
 * Times a frame of 300 orbiting primitives in several set-ups, from objects with no renderers up
 * to a real GL window, and sets them against a hand-written GL loop. Each engine benchmark creates
 * its engine first, fills it through BuildScene and hands it to RunFrames, which warms up, times
 * the steps and reports draw statistics. The hand-written loop shares no scene code: it repeats
 * the grid, phase and motion formulas, so a change to one side must be made on the other for the
 * times to stay comparable. In the window benchmarks, GL resources have to go before the window
 * closes.
 */
#include "bench/HiddenGlWindow.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameClock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

// Circles its start point, so every primitive moves every frame.
class Orbit final : public engine::Behaviour
{
public:
    // BuildScene sets center and phase right after adding the component.
    Vector3 center;
    float phase = 0.0f;

protected:
    void Update() override
    {
        // BM_FrameBareGl computes the same offset and rotation from its own clock; keep the two
        // formulas alike.
        const float t = engine::Time::TimeSinceStart() + phase;
        GetTransform()->SetPositionAndRotation(center + Vector3(std::cos(t), std::sin(t), 0.0f) * 0.5f,
                                               engine::Quaternion::Euler(t * 30.0f, t * 50.0f, 0.0f));
    }
};

// Both the engine scene and the bare GL loop use this count. The grid is 20 wide, so 300 gives 15
// full rows.
constexpr int Primitives = 300;

// 300 lit primitives in a 20 x 15 grid in front of the camera, with or without their renderers; a directional
// light; and a full canvas: 120 images in a grid, 20 lines of text, a filled bar.
void BuildScene(bool withRenderers, bool withCanvas)
{
    auto* camera = SceneObject::Create("Main Camera")->AddComponent<engine::Camera>();
    camera->GetSceneObject()->SetTag("MainCamera");
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    SceneObject::Create("Sun")->AddComponent<engine::Light>()->GetTransform()->SetForward({0.2f, -0.5f, 1.0f});
    // One material shared by all primitives, so they do not differ in material state.
    const auto material = std::make_shared<engine::Material>("Standard");
    for (int i = 0; i < Primitives; ++i) {
        const auto type = engine::PrimitiveType(i % 4);  // sphere, capsule, cylinder, cube
        // Without renderers the objects still exist and still orbit, so script and transform costs
        // remain in the baseline.
        SceneObject* object = withRenderers ? engine::CreatePrimitive(type) : SceneObject::Create("Primitive");
        if (withRenderers) object->GetComponent<engine::MeshRenderer>()->sharedMaterials = {material};
        auto* orbit = object->AddComponent<Orbit>();
        // The row comes from an integer division made before the cast. Object 47 lands in column
        // 7, row 2, at x = -2.5, y = -5.
        orbit->center = Vector3(float(i % 20) - 9.5f, float(i / 20) - 7.0f, 18.0f);
        orbit->phase = float(i) * 0.37f;
    }
    if (!withCanvas) return;
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    // Returns the object rather than the rect so the caller can add an Image or a Text to it.
    // Passing false to SetParent keeps the local values instead of preserving the world position.
    const auto addRect = [&](Vector2 position, Vector2 size) {
        SceneObject* object = SceneObject::Create("UI");
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->SetParent(canvas->GetTransform(), false);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        return object;
    };
    // Twelve columns by ten rows. Image 13 is in column 1, row 1, at x = -270, y = -160; 50 x 30
    // images on a 60 x 40 pitch leave gaps of 10.
    for (int i = 0; i < 120; ++i)
        addRect({float(i % 12) * 60.0f - 330.0f, float(i / 12) * 40.0f - 200.0f}, {50, 30})
            ->AddComponent<engine::Image>()
            ->color = engine::Color(0.2f, 0.6f, 1.0f, 0.8f);
    for (int i = 0; i < 20; ++i) {
        auto* text = addRect({0, float(i) * 24.0f - 240.0f}, {900, 24})->AddComponent<engine::Text>();
        // The number makes each line a different string, and the mix of Latin, Chinese, Cyrillic
        // and Arabic exercises several scripts, including right-to-left text.
        text->text = "Wave " + std::to_string(i) + " 中文 Русский العربية";
        text->fontSize = 18;
    }
    auto* bar = addRect({0, 300}, {600, 20})->AddComponent<engine::Image>();
    bar->type = engine::Image::Type::Filled;
    bar->fillMethod = engine::Image::FillMethod::Horizontal;
    bar->fillAmount = 0.6f;
}

// A null window means there is nothing to present. The counters are read after the loop, so they
// describe the last frame, not an average.
void RunFrames(benchmark::State& state, engine::Engine& engine, engine::RenderWindow* window)
{
    for (int i = 0; i < 3; ++i)
        engine.Step(1.0f / 60.0f);  // layout, uploads and glyphs settle first
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
        // Presenting is inside the timed loop, as the buffer swap is in BM_FrameBareGl.
        if (window) window->Present();
    }
    const engine::RenderStats stats = engine::RenderSystem::Get().GetLastStats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
}

// The frame of the same moving objects with nothing to draw: what the renderer adds is the difference.
void BM_FrameWithoutRenderers(benchmark::State& state)
{
    engine::Engine engine(std::make_unique<engine::ManualFrameClock>());
    BuildScene(false, false);
    RunFrames(state, engine, nullptr);
}
BENCHMARK(BM_FrameWithoutRenderers)->Unit(benchmark::kMicrosecond);

void BM_FrameNullRenderer(benchmark::State& state)
{
    engine::Engine engine(std::make_unique<engine::ManualFrameClock>());
    // Argument 0 leaves the canvas out and 1 adds it, so the gap between the two results is the
    // cost of the UI.
    BuildScene(true, state.range(0) != 0);
    RunFrames(state, engine, nullptr);
}
BENCHMARK(BM_FrameNullRenderer)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The GL frame at 1280 x 720 (Mesa's software GL under a virtual display counts its rasterising as CPU time).
void BM_FrameGlRenderer(benchmark::State& state)
{
    engine::RenderWindow window;
    // On failure the function returns before the timed loop and before any engine exists.
    if (!bench::OpenHiddenGlWindow(state, window)) return;
    {
        // The inner scope ends the engine's life before window.Close(), so nothing it holds
        // outlives the window.
        engine::Engine engine(std::make_unique<engine::ManualFrameClock>());
        window.Attach(engine);
        // With vertical sync on, Present could wait for the display and the result would show the
        // refresh rate rather than the work.
        engine::QualitySettings::SetVSyncCount(0);
        BuildScene(true, state.range(0) != 0);
        RunFrames(state, engine, &window);
        engine.Shutdown();
    }
    window.Close();
}
BENCHMARK(BM_FrameGlRenderer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same 300 meshes drawn with bare GL calls (one program, one VAO per primitive type, a matrix and a colour
// per draw) into the window, as the floor the GL renderer's frame is measured against.
void BM_FrameBareGl(benchmark::State& state)
{
    engine::RenderWindow window;
    if (!bench::OpenHiddenGlWindow(state, window)) return;
    // Matches SetVSyncCount(0) in the engine's GL benchmark.
    SDL_GL_SetSwapInterval(0);
    // Locations 0 and 1 must agree with the attribute set-up below. Using mat3(m) for normals is
    // enough because the model matrices have unit scale.
    const char* vertex = "#version 330 core\nlayout(location = 0) in vec3 p; layout(location = 1) in vec3 n;"
                         "uniform mat4 m; uniform mat4 vp; out vec3 vn;"
                         "void main() { vn = mat3(m) * n; gl_Position = vp * m * vec4(p, 1.0); }";
    // A base of 0.2 plus a fixed directional term. A normal of (0, 0, -1), facing the camera,
    // gives 0.2 + 1.0 = 1.2, which a normalised framebuffer clamps to 1.
    const char* fragment =
        "#version 330 core\nin vec3 vn; uniform vec3 c; out vec4 o;"
        "void main() { o = vec4(c * (0.2 + max(dot(normalize(vn), vec3(0.0, 0.5, -1.0)), 0.0)), 1.0); }";
    const auto compile = [](GLenum type, const char* source) {
        const GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        return shader;
    };
    const GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, vertex));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, fragment));
    glLinkProgram(program);
    struct Primitive
    {
        // Buffer 0 holds positions, 1 normals and 2 indices.
        GLuint vao = 0, buffers[3] = {};
        GLsizei count = 0;
    } primitives[4];
    for (int type = 0; type < 4; ++type) {
        const engine::Mesh& mesh = *engine::GetPrimitiveMesh(engine::PrimitiveType(type));
        Primitive& primitive = primitives[type];
        glGenVertexArrays(1, &primitive.vao);
        // Bound before the buffers so that it records the attribute layout and the index buffer;
        // the draw loop then binds only the VAO.
        glBindVertexArray(primitive.vao);
        glGenBuffers(3, primitive.buffers);
        glBindBuffer(GL_ARRAY_BUFFER, primitive.buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.GetVertices().size() * sizeof(Vector3)),
                     mesh.GetVertices().data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        // The pointer call latches whichever buffer is bound to GL_ARRAY_BUFFER, so it must follow
        // that bind. A stride of 0 means tightly packed, which relies on Vector3 being exactly
        // three floats.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
        glBindBuffer(GL_ARRAY_BUFFER, primitive.buffers[1]);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.GetNormals().size() * sizeof(Vector3)), mesh.GetNormals().data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, primitive.buffers[2]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.GetTriangles().size() * sizeof(std::uint32_t)),
                     mesh.GetTriangles().data(), GL_STATIC_DRAW);
        // Counts indices, not triangles, as glDrawElements expects: 12 triangles make 36.
        primitive.count = GLsizei(mesh.GetTriangles().size());
    }
    // The scene lies along +z while a GL projection looks down -z, so z is negated first: 18
    // becomes -18. There is no view matrix, which places the camera at the origin.
    const engine::Matrix4x4 viewProjection =
        engine::Matrix4x4::Perspective(60.0f, 1280.0f / 720.0f, 0.3f, 1000.0f) * engine::Matrix4x4::Scale({1, 1, -1});
    float time = 0.0f;
    for (auto _ : state) {
        time += 1.0f / 60.0f;
        glViewport(0, 0, window.GetDrawableWidth(), window.GetDrawableHeight());
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        // The z flip leaves screen x and y alone, so the meshes' clockwise front faces stay
        // clockwise. With GL's counter-clockwise default, culling would remove the near sides.
        glFrontFace(GL_CW);
        glClearColor(0.2f, 0.3f, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(program);
        glUniformMatrix4fv(glGetUniformLocation(program, "vp"), 1, GL_FALSE, viewProjection.m);
        glUniform3f(glGetUniformLocation(program, "c"), 1.0f, 1.0f, 1.0f);
        // Looked up once per frame, not once per draw.
        const GLint model = glGetUniformLocation(program, "m");
        for (int i = 0; i < Primitives; ++i) {
            const float t = time + float(i) * 0.37f;
            const Vector3 center(float(i % 20) - 9.5f, float(i / 20) - 7.0f, 18.0f);
            const engine::Matrix4x4 m =
                engine::Matrix4x4::TRS(center + Vector3(std::cos(t), std::sin(t), 0.0f) * 0.5f,
                                       engine::Quaternion::Euler(t * 30.0f, t * 50.0f, 0.0f), Vector3::One());
            glUniformMatrix4fv(model, 1, GL_FALSE, m.m);
            // The type cycles with i % 4 as in BuildScene, giving 75 of each; the VAO is rebound
            // for each draw without sorting.
            glBindVertexArray(primitives[i % 4].vao);
            glDrawElements(GL_TRIANGLES, primitives[i % 4].count, GL_UNSIGNED_INT, nullptr);
        }
        SDL_GL_SwapWindow(window.GetSdlWindow());
    }
    // Deleting needs the GL context, so it comes before window.Close().
    for (Primitive& primitive : primitives) {
        glDeleteBuffers(3, primitive.buffers);
        glDeleteVertexArrays(1, &primitive.vao);
    }
    glDeleteProgram(program);
    window.Close();
}
BENCHMARK(BM_FrameBareGl)->Unit(benchmark::kMillisecond);

}  // namespace
