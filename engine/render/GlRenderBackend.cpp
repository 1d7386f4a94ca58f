/*
 * Draws camera passes and UI lists with OpenGL into off-screen buffers, then shows the screen's
 * buffer in the window. A frame opens with BeginFrame, goes through DrawCamera and DrawCanvas, and
 * closes with EndFrame. A camera draws its shadow map, opaque items, transparent items and
 * canvases, then resolves its samples and runs its effects. GPU copies of meshes and textures are
 * made on first use, renewed when a version changes and dropped when the shared frame counter
 * shows them long unused. GL state is shared as well, so a step sets what it needs and puts back
 * what later ones rely on.
 */
#include "engine/render/GlRenderBackend.h"

#include "engine/core/Log.h"
#include "engine/render/GlQualityShaders.h"
#include "engine/render/GlShaders.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/TattooLayer.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/Texture.h"
#include "engine/ui/UIDrawList.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace engine {
namespace {
// How long a GPU object may go unused before PurgeUnused drops it. The check runs every 300
// frames, so the real wait is 601 to 900 frames: an object last used in frame 299 goes in frame
// 900, one last used in frame 300 stays until frame 1200.
constexpr std::uint64_t PurgeAfterFrames = 600;

// One interleaved vertex as MeshFor uploads it: 12 + 12 + 8 + 4 = 36 bytes, which is also the
// stride. The attribute pointers take their offsets from here, so a new field needs a pointer of
// its own in MeshFor.
struct PackedVertex
{
    float position[3];
    float normal[3];
    float uv[2];
    std::uint8_t color[4];
};

// GLSL wants the version before anything else, so Link puts this ahead of the whole source. The ES
// form also sets a default float precision, which ES fragment shaders lack.
std::string VersionLine()
{
    return epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\n";
}

// Returns 0, which GL never gives to a shader, when the source does not compile. The log is
// written and the shader deleted by then, so the caller has nothing to free.
GLuint Compile(GLenum type, const std::string& source, const std::string& name)
{
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[2048] = {};
        glGetShaderInfoLog(shader, sizeof(info) - 1, nullptr, info);
        Log::Error("Shader '" + name + "' does not compile: " + info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Asked in three places of a draw: for the lighting mode, for the bump map and for the shine. A
// lit kind missing here is drawn with mode 0, without its bump map and with no shine.
bool IsLit(ShaderKind kind)
{
    return kind == ShaderKind::Lit || kind == ShaderKind::Transparent || kind == ShaderKind::XRay ||
           kind == ShaderKind::RimLight || kind == ShaderKind::Tattoo;
}

void SetBlend(ShaderKind kind)
{
    switch (kind) {
    case ShaderKind::Transparent:
    case ShaderKind::UnlitTransparent:
    case ShaderKind::UI:
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case ShaderKind::Additive:
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        break;
    default:
        glDisable(GL_BLEND);
        break;
    }
}

// The inverse transpose of the upper 3x3, column-major, for normals under non-uniform scale.
void NormalMatrix(const Matrix4x4& model, float out[9])
{
    // Reading inverse(column, row) instead of (row, column) is the transpose. Under a scale of (2,
    // 1, 1) a normal's x is halved, which keeps it at right angles to the stretched surface.
    const Matrix4x4 inverse = model.Inverse();
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            out[column * 3 + row] = inverse(column, row);
}

// Near and far of a GL projection; orthographic ones have no planes in their matrix and get the defaults.
struct ClipPlanes
{
    // These values survive only for a matrix with neither a perspective term nor a depth scale.
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;
    bool perspective = false;
};

// Undoes the depth row of the projection; element (3, 2) is non-zero only when w depends on the
// view depth. With near 1 and far 3, a perspective matrix has m22 = -2 and m23 = -3, so near is -3
// / -3 = 1 and far -3 / -1 = 3. An orthographic one has -1 and -2, so near is -1 / -1 = 1 and far
// -3 / -1 = 3.
ClipPlanes ClipPlanesOf(const Matrix4x4& projection)
{
    ClipPlanes planes;
    planes.perspective = projection(3, 2) != 0.0f;
    if (planes.perspective) {
        planes.nearPlane = projection(2, 3) / (projection(2, 2) - 1.0f);
        planes.farPlane = projection(2, 3) / (projection(2, 2) + 1.0f);
    } else if (projection(2, 2) != 0.0f) {
        // z_ndc = m22 z + m23 with z = -near at -1 and -far at 1.
        planes.nearPlane = (projection(2, 3) + 1.0f) / projection(2, 2);
        planes.farPlane = (projection(2, 3) - 1.0f) / projection(2, 2);
    }
    return planes;
}

// Filtering of the bound texture, clamped at its edges.
void SetClampedFilter(GLint filter)
{
    // GL's default minifying filter expects mipmaps, and a texture without them would be
    // incomplete. Its default wrapping repeats, which would blend the opposite edge into the
    // border when sampled linearly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Point sampling stays hard between levels too; bilinear blends within the nearest level, trilinear between two.
GLint MinifyFilter(FilterMode mode, bool mipmaps)
{
    // A mipmap filter on a texture that has only its top level makes it incomplete, and it no
    // longer samples its image. Hence the separate case.
    if (!mipmaps) return mode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    switch (mode) {
    case FilterMode::Point:
        return GL_NEAREST_MIPMAP_NEAREST;
    case FilterMode::Bilinear:
        return GL_LINEAR_MIPMAP_NEAREST;
    case FilterMode::Trilinear:
        return GL_LINEAR_MIPMAP_LINEAR;
    }
    return GL_LINEAR;
}

PixelRegion ScissorFor(const Rect& clipRect, const Matrix4x4& canvasToClip, PixelRegion viewport)
{
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const Vector2 corner : {clipRect.Min(), clipRect.Max(), Vector2(clipRect.XMin(), clipRect.YMax()),
                                 Vector2(clipRect.XMax(), clipRect.YMin())}) {
        const Vector4 clip = canvasToClip * Vector4(corner.x, corner.y, 0.0f, 1.0f);
        // A corner behind the eye would come out mirrored, so it does not count. If all four are
        // skipped, maxX stays below minX and the empty region hides the batch.
        if (clip.w <= 0.0f) continue;
        const float x = float(viewport.x) + (clip.x / clip.w + 1.0f) * 0.5f * float(viewport.width);
        const float y = float(viewport.y) + (clip.y / clip.w + 1.0f) * 0.5f * float(viewport.height);
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    if (maxX < minX) return {0, 0, 0, 0};
    return {int(std::lround(minX)), int(std::lround(minY)), int(std::lround(maxX - minX)),
            int(std::lround(maxY - minY))};
}
}  // namespace

// A linked program that remembers its uniform locations. The Set methods act on the program in
// use, so glUseProgram with this id has to come before them.
struct GlRenderBackend::Program
{
    GLuint id = 0;
    // Names are string literals: looked up by address first, so a draw costs no string work.
    std::vector<std::pair<const char*, GLint>> locations;
    // Filled by Link and left alone afterwards: RunEffect passes c_str() of these strings to Set,
    // and `locations` keeps the pointers.
    std::vector<std::pair<std::string, GLenum>> materialUniforms;  // "_Name" uniforms an effect reads

    ~Program()
    {
        if (id) glDeleteProgram(id);
    }
    // Searches by address, then by text for the same name at another address, and asks GL only for
    // a name it has not seen. The pointer itself is stored, so the name must live as long as the
    // program. A uniform the program does not use gives -1; that is remembered too, and glUniform
    // ignores it.
    GLint Location(const char* name)
    {
        for (const auto& [known, location] : locations)
            if (known == name) return location;
        for (const auto& [known, location] : locations)
            if (std::strcmp(known, name) == 0) return location;
        const GLint location = glGetUniformLocation(id, name);
        locations.emplace_back(name, location);
        return location;
    }
    void Set(const char* name, int value) { glUniform1i(Location(name), value); }
    void Set(const char* name, float value) { glUniform1f(Location(name), value); }
    void Set(const char* name, Vector3 v) { glUniform3f(Location(name), v.x, v.y, v.z); }
    void Set(const char* name, Color c) { glUniform4f(Location(name), c.r, c.g, c.b, c.a); }
    void Set(const char* name, const Matrix4x4& m) { glUniformMatrix4fv(Location(name), 1, GL_FALSE, m.m); }

    // Compiles both stages before looking at the results, so one run logs the errors of both. Null
    // means failure with everything freed; otherwise the program comes back with its material
    // uniforms listed.
    static std::unique_ptr<Program> Link(const std::string& vertex, const std::string& fragment,
                                         const std::string& name)
    {
        const GLuint vs = Compile(GL_VERTEX_SHADER, VersionLine() + vertex, name);
        const GLuint fs = Compile(GL_FRAGMENT_SHADER, VersionLine() + fragment, name);
        if (!vs || !fs) {
            if (vs) glDeleteShader(vs);
            if (fs) glDeleteShader(fs);
            return nullptr;
        }
        auto program = std::make_unique<Program>();
        program->id = glCreateProgram();
        glAttachShader(program->id, vs);
        glAttachShader(program->id, fs);
        glLinkProgram(program->id);
        // An attached shader is only marked for deletion here, and goes when the program does.
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint ok = 0;
        glGetProgramiv(program->id, GL_LINK_STATUS, &ok);
        if (!ok) {
            char info[2048] = {};
            glGetProgramInfoLog(program->id, sizeof(info) - 1, nullptr, info);
            Log::Error("Shader '" + name + "' does not link: " + info);
            // Leaving now destroys `program`, whose destructor deletes the GL object.
            return nullptr;
        }
        GLint count = 0;
        glGetProgramiv(program->id, GL_ACTIVE_UNIFORMS, &count);
        for (GLint i = 0; i < count; ++i) {
            char uniform[128] = {};
            GLint size = 0;
            GLenum type = 0;
            glGetActiveUniform(program->id, GLuint(i), sizeof(uniform) - 1, nullptr, &size, &type, uniform);
            // The underscore separates the values RunEffect fetches from the material by name from
            // the ones the backend sets itself, such as uSource. Uniforms the linker dropped are
            // not listed, so they cost no lookup.
            if (uniform[0] == '_') program->materialUniforms.emplace_back(uniform, type);
        }
        return program;
    }
};

// The GPU copy of one mesh. All its submeshes share one vertex and one index buffer, and each is
// drawn as a range of the indices.
struct GlRenderBackend::MeshBuffers
{
    GLuint vao = 0, vbo = 0, ebo = 0;
    std::uint64_t version = 0;
    std::uint64_t lastUsed = 0;
    // Counted in indices, not triangles or bytes: submeshes of 36 and 6 indices give (0, 36) and
    // (36, 6).
    std::vector<std::pair<std::size_t, std::size_t>> submeshes;  // first index, count

    ~MeshBuffers()
    {
        if (ebo) glDeleteBuffers(1, &ebo);
        if (vbo) glDeleteBuffers(1, &vbo);
        if (vao) glDeleteVertexArrays(1, &vao);
    }
};

// The GPU copy of an image or a glyph page. Besides the version it records the settings last given
// to GL, so TextureFor can tell whether the pixels or the sampling have to be set again.
struct GlRenderBackend::GpuTexture
{
    GLuint id = 0;
    std::uint64_t version = 0;
    std::uint64_t lastUsed = 0;
    int limit = 0;  // halved this many times on upload
    // Starts at GL's own default, so a texture that needs no anisotropic filtering never sets the
    // parameter.
    float anisotropy = 1.0f;
    FilterMode filter = FilterMode::Bilinear;
    TextureWrapMode wrap = TextureWrapMode::Clamp;

    ~GpuTexture()
    {
        if (id) glDeleteTextures(1, &id);
    }
};

// A single-sampled colour and depth-stencil pair, both textures so that later passes can read
// them. It backs the screen, render textures, scratch images, probe faces and temporal history.
struct GlRenderBackend::Framebuffer
{
    GLuint fbo = 0, color = 0, depthStencil = 0;
    int width = 0, height = 0;
    std::uint64_t lastUsed = 0;

    ~Framebuffer() { Free(); }
    // The names go back to 0, so freeing twice does no harm and Ensure sees that there is nothing
    // to reuse.
    void Free()
    {
        if (depthStencil) glDeleteTextures(1, &depthStencil);
        if (color) glDeleteTextures(1, &color);
        if (fbo) glDeleteFramebuffers(1, &fbo);
        fbo = color = depthStencil = 0;
    }
    void Make(int w, int h)
    {
        // Made on demand in the middle of a pass: leave the pass's bindings as they were.
        GLint previous = 0;
        // TextureFor can get here while a pass is drawing, when a material samples a render
        // texture that has no buffer yet. The frame buffer and the scissor switch are put back
        // below, but the active unit ends up with the new depth texture bound, so callers bind
        // their own texture after this and not before.
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
        // The scissor box would limit the clear at the end to part of the new buffer.
        glDisable(GL_SCISSOR_TEST);
        Free();
        width = std::max(w, 1);
        height = std::max(h, 1);
        glGenTextures(1, &color);
        glBindTexture(GL_TEXTURE_2D, color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        SetClampedFilter(GL_LINEAR);
        // Depth as a texture, so image effects can read the scene's depth.
        glGenTextures(1, &depthStencil);
        glBindTexture(GL_TEXTURE_2D, depthStencil);
        // The same depth format as MultisampleTarget uses. Depth can only be blitted between equal
        // formats, and DrawCamera and ResolveMultisample both do that.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH24_STENCIL8, width, height, 0, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8,
                     nullptr);
        // OpenGL ES 3 does not filter depth linearly unless the texture is set to compare.
        SetClampedFilter(GL_NEAREST);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, depthStencil, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("A " + std::to_string(width) + "x" + std::to_string(height) +
                       " frame buffer is incomplete; what is drawn into it is lost.");
        // A new texture's contents are undefined, so a render texture sampled before anything is
        // drawn into it reads as transparent black.
        const GLfloat clear[4] = {0, 0, 0, 0};
        glClearBufferfv(GL_COLOR, 0, clear);
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
        if (scissor) glEnable(GL_SCISSOR_TEST);
    }
    // The same size keeps the contents; any other size starts again with an empty buffer.
    void Ensure(int w, int h)
    {
        if (!fbo || w != width || h != height) Make(w, h);
    }
};

// A depth map sampled with comparison: the directional light's shadow map.
struct GlRenderBackend::DepthTarget
{
    GLuint fbo = 0, depth = 0;
    int size = 0;

    ~DepthTarget()
    {
        if (depth) glDeleteTextures(1, &depth);
        if (fbo) glDeleteFramebuffers(1, &fbo);
    }
    // Comes back with the frame buffer binding and scissor switch it found, but with depth writes
    // on. The map is cleared at once, so it can be sampled before any caster is drawn.
    explicit DepthTarget(int pixels) : size(pixels)
    {
        GLint previous = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        glGenTextures(1, &depth);
        glBindTexture(GL_TEXTURE_2D, depth);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                     nullptr);
        // With comparison on, linear filtering blends the results of four comparisons, not four
        // depths. A single lookup can thus return a value between 0 and 1.
        SetClampedFilter(GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        // A lookup gives 1, lit, where the depth asked for is no farther than the stored one. A
        // map cleared to 1 therefore lights everything.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
        const GLenum none = GL_NONE;
        // There is no colour attachment, and desktop GL 3.3 calls the frame buffer incomplete
        // while a draw or read buffer still points at one.
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("The " + std::to_string(size) + " pixel shadow map is incomplete; shadows are lost.");
        const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
        glDisable(GL_SCISSOR_TEST);
        // Clearing depth does nothing while depth writes are off.
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);  // far everywhere: nothing in shadow
        if (scissor) glEnable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    }
};

// The multisampled stand-in for a frame buffer while a camera draws; resolved into it afterwards.
struct GlRenderBackend::MultisampleTarget
{
    // Renderbuffers are enough, as no shader samples these; the image leaves only through a blit.
    GLuint fbo = 0, color = 0, depthStencil = 0;
    int width = 0, height = 0, samples = 0;
    std::uint64_t lastUsed = 0;

    ~MultisampleTarget()
    {
        if (depthStencil) glDeleteRenderbuffers(1, &depthStencil);
        if (color) glDeleteRenderbuffers(1, &color);
        if (fbo) glDeleteFramebuffers(1, &fbo);
    }
    MultisampleTarget(int w, int h, int count) : width(w), height(h), samples(count)
    {
        GLint previous = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glGenRenderbuffers(1, &depthStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, depthStencil);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("A " + std::to_string(samples) + "x multisampled frame buffer is incomplete.");
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    }
};

// Two frames of a camera's anti-aliased image: the one blended last, and the one being written.
struct GlRenderBackend::TemporalHistory
{
    // Two, because a shader may not read the texture it is drawing into: one holds the last result
    // while the other takes the new one, and then they swap roles.
    Framebuffer buffers[2];
    int latest = -1;  // -1: nothing to blend with yet
    std::uint64_t lastUsed = 0;
};

// A reflection probe's cubemap with its mip chain (blurrier levels for duller surfaces), the sky until drawn.
struct GlRenderBackend::ProbeCube
{
    // Six square faces that CopyIntoProbe fills one at a time. A face not drawn yet shows the sky
    // colour, so a half-finished probe can already be used.
    GLuint id = 0;
    int size = 0;
    std::uint64_t lastUsed = 0;

    ~ProbeCube()
    {
        if (id) glDeleteTextures(1, &id);
    }
    explicit ProbeCube(int pixels) : size(pixels)
    {
        const Color32 sky(SkyColor);
        const std::vector<Color32> fill(std::size_t(size) * std::size_t(size), sky);
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_CUBE_MAP, id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (int face = 0; face < 6; ++face)
            glTexImage2D(GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face), 0, GL_RGBA8, size, size, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, fill.data());
        // The minifying filter below needs the whole chain, and the mesh shader picks levels 0 to
        // 3 by how dull the surface is.
        glGenerateMipmap(GL_TEXTURE_CUBE_MAP);
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        for (const GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R})
            glTexParameteri(GL_TEXTURE_CUBE_MAP, wrap, GL_CLAMP_TO_EDGE);
    }
};

// Needs a current GL context. The shared objects are made even when the programs fail to build;
// `ready` then stays false, and the drawing methods return without touching GL.
GlRenderBackend::GlRenderBackend()
{
    ready = BuildPrograms();
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    // One white pixel stands in wherever a draw has no texture, so samplers always have a complete
    // one and multiplying by it changes nothing.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glGenVertexArrays(1, &emptyVao);
    glGenVertexArrays(1, &uiVao);
    glGenBuffers(1, &uiVbo);
    glGenBuffers(1, &uiEbo);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    // The index buffer binding belongs to the vertex array, so it is made while uiVao is bound.
    // The attribute pointers likewise remember the vertex buffer that is bound when they are set.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiEbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(UIVertex),
                          reinterpret_cast<void*>(offsetof(UIVertex, position)));
    // Location 1, the normal in a mesh's layout, is left out: UI vertices have none.
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex), reinterpret_cast<void*>(offsetof(UIVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UIVertex),
                          reinterpret_cast<void*>(offsetof(UIVertex, color)));
    glBindVertexArray(0);
    screen = std::make_unique<Framebuffer>();
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
        epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic"))
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy);
    // One pixel is enough to give uShadowMap a comparison texture when a camera has no shadows.
    noShadow = std::make_unique<DepthTarget>(1);
    if (epoxy_is_desktop_gl()) glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);  // GLES 3 filters across faces anyway
}

GlRenderBackend::~GlRenderBackend() { ReleaseGpu(); }

// Deletes everything on the GPU while the context is still current. It can be called ahead of the
// destructor, which then finds `released` set and does nothing. With `ready` false, later frames
// are ignored.
void GlRenderBackend::ReleaseGpu()
{
    if (released) return;
    released = true;
    ready = false;
    meshProgram.reset();
    uiProgram.reset();
    shadowProgram.reset();
    copyIntoProgram.reset();
    shadowMap.reset();
    noShadow.reset();
    multisample = nullptr;
    multisamples.clear();
    sceneDepth.reset();
    probeBuffer.reset();
    probeCubes.clear();
    histories.clear();
    effectPrograms.clear();
    meshes.clear();
    textures.clear();
    targets.clear();
    glyphPages.clear();
    screen.reset();
    scratch[0].reset();
    scratch[1].reset();
    if (whiteTexture) glDeleteTextures(1, &whiteTexture);
    if (uiEbo) glDeleteBuffers(1, &uiEbo);
    if (uiVbo) glDeleteBuffers(1, &uiVbo);
    if (uiVao) glDeleteVertexArrays(1, &uiVao);
    if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
    whiteTexture = uiEbo = uiVbo = uiVao = emptyVao = 0;
}

// Links the backend's own programs and the built-in effects, and reports false if one of them
// fails. "Hidden/Blit" has to be among them, because EffectProgram falls back on it.
bool GlRenderBackend::BuildPrograms()
{
    // The quality functions go first, since GLSL needs a function declared before it is called.
    meshProgram =
        Program::Link(glsl::MeshVertex, std::string(glsl::SurfaceQualityFunctions) + glsl::MeshFragment, "mesh");
    uiProgram = Program::Link(glsl::UIVertex, glsl::UIFragment, "ui");
    shadowProgram = Program::Link(glsl::ShadowDepthVertex, glsl::ShadowDepthFragment, "shadow");
    copyIntoProgram = Program::Link(glsl::FullScreenVertex, glsl::CopyIntoFragment, "copy into");
    for (const char* name : {"Hidden/Blit", "Hidden/AnalogTV", "Hidden/WhiteBalance", "Hidden/PostStack",
                             "Hidden/NightVision", "Hidden/TemporalResolve"}) {
        auto program = Program::Link(glsl::FullScreenVertex, glsl::EffectFragment(name), name);
        if (!program) return false;
        effectPrograms.emplace(name, std::move(program));
    }
    return meshProgram && uiProgram && shadowProgram && copyIntoProgram;
}

std::string GlRenderBackend::GetDeviceName() const
{
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return renderer ? renderer : "OpenGL";
}

// Makes the screen's buffer follow the size given to BeginFrame. When the size changes, the old
// image is lost.
GlRenderBackend::Framebuffer& GlRenderBackend::ScreenBuffer()
{
    screen->Ensure(screenWidth, screenHeight);
    screen->lastUsed = frame;
    return *screen;
}

// A render texture has no GL object of its own; its id finds the buffer here, for drawing,
// sampling and reading alike. Whichever comes first creates it.
GlRenderBackend::Framebuffer& GlRenderBackend::TargetBuffer(const RenderTexture& texture)
{
    auto& slot = targets[texture.GetId()];
    if (!slot) slot = std::make_unique<Framebuffer>();
    slot->Ensure(texture.GetWidth(), texture.GetHeight());
    slot->lastUsed = frame;
    return *slot;
}

// Slot 0 takes the scene of a camera with effects, and the effects then alternate between 0 and 1.
// They belong to no camera, so nothing in them may be expected to last beyond a DrawCamera.
GlRenderBackend::Framebuffer& GlRenderBackend::ScratchBuffer(int index, int width, int height)
{
    auto& slot = scratch[index];
    if (!slot) slot = std::make_unique<Framebuffer>();
    slot->Ensure(width, height);
    return *slot;
}

// The frame number goes up even when the backend is not ready. Sizes are raised to at least 1, so
// a minimised window with size 0 still gives a valid buffer.
void GlRenderBackend::BeginFrame(int width, int height)
{
    stats = {};
    ++frame;
    screenWidth = std::max(width, 1);
    screenHeight = std::max(height, 1);
    // The screen is cleared below, so no multisampled target matches it any more.
    multisampleMirrors = nullptr;
    if (!ready) return;
    Framebuffer& buffer = ScreenBuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, buffer.fbo);
    glViewport(0, 0, buffer.width, buffer.height);
    // glClear respects the scissor box and the write masks; one left over from the last frame
    // would spare part of the buffer.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// Relies on DrawCamera having bound the buffer and set the scissor box to the camera's viewport.
void GlRenderBackend::Clear(const CameraPass& pass)
{
    // glClear ignores the viewport, so only the scissor test keeps a split-screen camera from
    // wiping its neighbour. It stays on while the items are drawn.
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    GLbitfield bits = 0;
    if (pass.clearFlags == CameraClearFlags::Skybox || pass.clearFlags == CameraClearFlags::SolidColor) {
        const Color color = pass.clearFlags == CameraClearFlags::Skybox ? SkyColor : pass.background;
        glClearColor(color.r, color.g, color.b, color.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    // Depth and stencil go with every mode except Nothing, so a Depth camera draws over the image
    // below without being hidden by it.
    if (pass.clearFlags != CameraClearFlags::Nothing) bits |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    if (bits) glClear(bits);
}

// Draws one camera from shadow map to final image. With effects the scene goes to a scratch buffer
// whose origin is the viewport's corner, so `local` carries the moved viewport while `pass` keeps
// the real one for writing back.
void GlRenderBackend::DrawCamera(const CameraPass& pass)
{
    ++stats.cameras;
    if (!ready) return;
    // Comes first, because it binds its own frame buffer and viewport, which the camera then
    // replaces with its own.
    if (pass.shadow.resolution > 0) DrawShadowMap(pass.shadow);
    const bool toProbe = pass.probeFace.probe != 0;
    Framebuffer& destination = toProbe       ? ProbeBuffer(pass.probeFace.resolution)
                               : pass.target ? TargetBuffer(*pass.target)
                                             : ScreenBuffer();
    const bool withEffects = !pass.effects.empty();
    Framebuffer* sceneBuffer = &destination;
    CameraPass local = pass;
    if (withEffects) {
        // Draw the scene alone at the viewport's size; the effects then write into the real target.
        sceneBuffer = &ScratchBuffer(0, pass.viewport.width, pass.viewport.height);
        // The destination's current image comes along, so a camera that does not clear the colour
        // still finds the picture below it.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, destination.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, sceneBuffer->fbo);
        glDisable(GL_SCISSOR_TEST);
        glBlitFramebuffer(pass.viewport.x, pass.viewport.y, pass.viewport.x + pass.viewport.width,
                          pass.viewport.y + pass.viewport.height, 0, 0, pass.viewport.width, pass.viewport.height,
                          GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, GL_NEAREST);
        local.viewport = {0, 0, pass.viewport.width, pass.viewport.height};
    }
    const int samples = SupportedSamples(pass.msaaSamples);
    const GLuint drawFbo = samples > 1 ? MultisampleFor(*sceneBuffer, samples) : sceneBuffer->fbo;
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo);
    glViewport(local.viewport.x, local.viewport.y, local.viewport.width, local.viewport.height);
    glScissor(local.viewport.x, local.viewport.y, local.viewport.width, local.viewport.height);
    // A camera that keeps what is under it (a weapon camera over the world) starts from that image.
    const bool keepsUnder =
        local.clearFlags == CameraClearFlags::Depth || local.clearFlags == CameraClearFlags::Nothing;
    // If the multisampled target still holds this buffer's image from the camera before, the copy
    // is skipped and the separate samples survive. Depth is needed only for Nothing, since Depth
    // clears it right afterwards.
    if (samples > 1 && keepsUnder && multisampleMirrors != sceneBuffer)
        CopyIntoMultisample(*sceneBuffer, local.viewport, local.clearFlags == CameraClearFlags::Nothing);
    // From here on the target differs from any single-sampled buffer until it is resolved again.
    multisampleMirrors = nullptr;
    Clear(local);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Front faces wind clockwise on the screen, and the other way in a probe's face, which is seen mirrored.
    glFrontFace(local.worldToCamera.Determinant() < 0.0f ? GL_CW : GL_CCW);
    glDisable(GL_STENCIL_TEST);
    glUseProgram(meshProgram->id);
    meshProgram->Set("uMainTex", 0);
    meshProgram->Set("uSecondTex", 1);
    meshProgram->Set("uBumpTex", 2);
    meshProgram->Set("uReflectionMap", 5);
    meshProgram->Set("uReflectionMap2", 6);
    meshProgram->Set("uSkyColor", Vector3(SkyColor.r, SkyColor.g, SkyColor.b));
    meshProgram->Set("uViewProjection", local.projection * local.worldToCamera);
    meshProgram->Set("uCameraPosition", local.position);
    meshProgram->Set("uAmbient", Vector3(local.lighting.ambient.r, local.lighting.ambient.g, local.lighting.ambient.b));
    meshProgram->Set("uFogMode", local.lighting.fog ? int(local.lighting.fogMode) : 0);
    meshProgram->Set("uFogColor",
                     Vector3(local.lighting.fogColor.r, local.lighting.fogColor.g, local.lighting.fogColor.b));
    meshProgram->Set("uFogParams", Vector3(local.lighting.fogDensity, local.lighting.fogStart, local.lighting.fogEnd));
    // Copying the depth costs a full blit, so the pass's wish counts only when a transparent item
    // really is a soft particle. DrawItem reads the same flag.
    local.softParticles =
        local.softParticles && std::any_of(local.transparent.begin(), local.transparent.end(),
                                           [](const engine::DrawItem& item) { return item.softParticle; });
    SetSurfaceQualityUniforms(local, *sceneBuffer);
    DrawItems(local, local.opaque, false);
    // Between opaque and transparent, so the copy holds exactly the surfaces a particle can fade
    // against. The shader cannot read the depth buffer it is testing against, hence a copy.
    if (local.softParticles) CopySceneDepth(drawFbo, *sceneBuffer, local.viewport);
    DrawItems(local, local.transparent, true);
    const Matrix4x4 viewProjection = local.projection * local.worldToCamera;
    // World canvases come after the transparent items and are tested against the scene's depth, so
    // walls hide them.
    for (const UIDrawList* canvas : local.canvases)
        DrawCanvasBatches(*canvas, viewProjection * canvas->canvasToWorld, local.viewport, true);
    // Before the effects, because they sample the single-sampled colour and depth.
    if (samples > 1) ResolveMultisample(*sceneBuffer, local.viewport);
    // With effects the final image is in the destination and not in sceneBuffer, so the samples
    // match nothing a later camera would start from.
    if (samples > 1 && !withEffects) multisampleMirrors = sceneBuffer;
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    if (withEffects) {
        // Takes `pass`, not `local`: the last effect writes at the camera's real place in the
        // destination.
        ApplyEffects(pass, *sceneBuffer, destination);
        // The effects wrote the colour; the scene's depth goes back too, for a camera that draws over it next.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneBuffer->fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination.fbo);
        glBlitFramebuffer(0, 0, pass.viewport.width, pass.viewport.height, pass.viewport.x, pass.viewport.y,
                          pass.viewport.x + pass.viewport.width, pass.viewport.y + pass.viewport.height,
                          GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, destination.fbo);
    }
    if (toProbe) CopyIntoProbe(pass.probeFace, destination);
    glFrontFace(GL_CW);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

// Draws the items in the order given, without sorting. Blended surfaces depend on that order, so
// the list has to arrive ready.
void GlRenderBackend::DrawItems(const CameraPass& pass, std::span<const engine::DrawItem> items, bool transparent)
{
    for (const engine::DrawItem& item : items) {
        const ShaderKind kind = item.material->GetShader()->GetKind();
        SetBlend(kind);
        // A transparent surface leaves the depth alone, so it does not hide others drawn after it.
        glDepthMask(transparent ? GL_FALSE : GL_TRUE);
        if (transparent)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        if (item.material->GetFloat("_ASOutlineWidth") > 0.0f) {
            glCullFace(GL_FRONT);  // the shell's far side rings the surface drawn over it
            glEnable(GL_CULL_FACE);
            DrawItem(pass, item, ItemPass::Outline);
            // Nothing else in the loop chooses which side is culled, so without this every later
            // surface would show its inside.
            glCullFace(GL_BACK);
            if (transparent) glDisable(GL_CULL_FACE);
            SetBlend(kind);
        }
        DrawItem(pass, item, ItemPass::Surface);
        if (kind == ShaderKind::XRay) {
            // Where something nearer hides it, the x-ray colour shows through: blended by its alpha, or with a
            // bias added as a glow.
            glDepthFunc(GL_GREATER);
            glDepthMask(GL_FALSE);
            glEnable(GL_BLEND);
            if (item.material->HasProperty("_XRayBias"))
                glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
            else
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
            DrawItem(pass, item, ItemPass::Hidden);
            // The depth function is not set per item either, and has to be put back for the next
            // one. Blending may stay on, as SetBlend runs at the start of each item.
            glDepthFunc(GL_LEQUAL);
            glDepthMask(GL_TRUE);
        }
    }
}

// Sets every per-item uniform and texture, then draws one submesh. meshProgram must be in use.
// Values are set even when they do not apply, because uniforms keep what the previous item gave
// them.
void GlRenderBackend::DrawItem(const CameraPass& pass, const engine::DrawItem& item, ItemPass which)
{
    const Material& material = *item.material;
    const ShaderKind kind = material.GetShader()->GetKind();
    MeshBuffers& buffers = MeshFor(*item.mesh);
    // A submesh the mesh does not have draws nothing.
    if (item.submesh < 0 || std::size_t(item.submesh) >= buffers.submeshes.size()) return;
    const auto [first, count] = buffers.submeshes[std::size_t(item.submesh)];
    if (count == 0) return;

    Program& program = *meshProgram;
    program.Set("uModel", item.localToWorld);
    float normal[9];
    NormalMatrix(item.localToWorld, normal);
    glUniformMatrix3fv(program.Location("uNormalMatrix"), 1, GL_FALSE, normal);
    // Mode 2 covers the outline and hidden passes, which use uFlatColor; lit kinds get 1 and the
    // rest 0.
    program.Set("uMode", which != ItemPass::Surface ? 2 : IsLit(kind) ? 1 : 0);
    program.Set("uReceiveShadow", item.receiveShadows && pass.shadow.resolution > 0 ? 1 : 0);
    program.Set("uSoftParticle", item.softParticle && pass.softParticles ? 1 : 0);
    Color xray = material.HasProperty("_XRayColor") ? material.GetColor("_XRayColor") : Color(0.2f, 1.0f, 0.3f, 0.6f);
    // The outline shares the x-ray's flat colour but is always solid.
    if (which == ItemPass::Outline) xray.a = 1.0f;
    program.Set("uFlatColor", xray);
    program.Set("uXRayGlow", which == ItemPass::Hidden && material.HasProperty("_XRayBias") ? 1 : 0);
    program.Set("uXRayBias", material.GetFloat("_XRayBias"));
    program.Set("uOutline", which == ItemPass::Outline ? material.GetFloat("_ASOutlineWidth") : 0.0f);
    Color tint = material.GetColor("_Color");
    // The doubling makes a tint of 0.5 neutral: 1 * 0.5 * 2 = 1. Higher values brighten.
    if (kind == ShaderKind::Additive && material.HasProperty("_TintColor"))
        tint = tint * material.GetColor("_TintColor") * 2.0f;
    program.Set("uColor", tint);
    program.Set("uEmission", material.GetColor("_EmissionColor"));
    const Vector2 offset = material.GetMainTextureOffset(), scale = material.GetMainTextureScale();
    glUniform4f(program.Location("uMainST"), offset.x, offset.y, scale.x, scale.y);
    glActiveTexture(GL_TEXTURE0);
    const std::shared_ptr<Texture> mainTexture = material.GetMainTexture();
    // TextureFor binds and may upload on the active unit, so the unit is chosen on the line
    // before. The same order holds for units 1 and 2.
    glBindTexture(GL_TEXTURE_2D, TextureFor(mainTexture ? mainTexture.get() : item.fallbackTexture, true));

    SetTattoo(program, material);
    BindReflection(pass, item);
    const std::shared_ptr<Texture> bump = IsLit(kind) ? material.GetTexture("_BumpMap") : nullptr;
    program.Set("uHasBump", bump ? 1 : 0);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, TextureFor(bump.get(), true));
    glActiveTexture(GL_TEXTURE0);

    program.Set("uRim", kind == ShaderKind::RimLight ? 1 : 0);
    program.Set("uRimColor", material.GetColor("_RimColor"));
    program.Set("uRimPower", material.HasProperty("_RimPower") ? material.GetFloat("_RimPower") : 3.0f);
    program.Set("uHasDirectional", item.directional ? 1 : 0);
    if (item.directional) {
        program.Set("uLightDirection", item.directional->direction);
        program.Set("uLightColor",
                    Vector3(item.directional->color.r, item.directional->color.g, item.directional->color.b));
    }
    program.Set("uPointCount", int(item.pointLightCount));
    // The loop below indexes these by light, so pointLightCount may not exceed MaxPointLights.
    // Raising that constant means adding names here, since missing entries would be null pointers.
    static constexpr const char* PositionNames[MaxPointLights] = {"uPointPosition[0]", "uPointPosition[1]",
                                                                  "uPointPosition[2]", "uPointPosition[3]"};
    static constexpr const char* ColorNames[MaxPointLights] = {"uPointColor[0]", "uPointColor[1]", "uPointColor[2]",
                                                               "uPointColor[3]"};
    static constexpr const char* RangeNames[MaxPointLights] = {"uPointRange[0]", "uPointRange[1]", "uPointRange[2]",
                                                               "uPointRange[3]"};
    for (int i = 0; i < item.pointLightCount; ++i) {
        const LightData& light = item.pointLights[i];
        glUniform3f(program.Location(PositionNames[i]), light.position.x, light.position.y, light.position.z);
        glUniform3f(program.Location(ColorNames[i]), light.color.r, light.color.g, light.color.b);
        glUniform1f(program.Location(RangeNames[i]), light.range);
    }
    // Bound last, because MeshFor may have bound another vertex array while uploading.
    glBindVertexArray(buffers.vao);
    // The offset is in bytes: a submesh that starts at index 36 begins at 36 * 4 = 144.
    glDrawElements(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(first * sizeof(std::uint32_t)));
    ++stats.drawCalls;
    stats.triangles += int(count / 3);
}

// Binds the material's second layer on unit 1, or the white texture when it has none. The shine is
// forced to 0 for unlit kinds, which keeps Reflection at its basic strength.
void GlRenderBackend::SetTattoo(Program& program, const Material& material)
{
    const TattooLayer tattoo = TattooLayer::Of(material);
    program.Set("uHasSecond", tattoo.texture ? 1 : 0);
    glUniform4f(program.Location("uSecondST"), tattoo.offset.x, tattoo.offset.y, tattoo.scale.x, tattoo.scale.y);
    program.Set("uLayerBrightness", tattoo.brightness);
    program.Set("uShine", IsLit(material.GetShader()->GetKind()) ? tattoo.shine : 0.0f);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, TextureFor(tattoo.texture.get(), true));
}

// Runs the effects as a chain in which each reads the output of the one before. With three effects
// the scene is in scratch 0, the first writes scratch 1, the second scratch 0 again, and the third
// the destination.
void GlRenderBackend::ApplyEffects(const CameraPass& pass, Framebuffer& sceneBuffer, Framebuffer& destination)
{
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    // With depth test and depth writes off, an effect that draws into scratch 0 replaces only its
    // colour. The scene's depth stays there for later effects and for DrawCamera to copy back.
    glDepthMask(GL_FALSE);
    // A core profile draws nothing without a vertex array, even when the shader reads no
    // attributes.
    glBindVertexArray(emptyVao);
    // What the effects need to rebuild view-space positions from the depth: near and far, and the view's half
    // extents at distance 1 (from a GL perspective projection; orthographic cameras get flat values).
    const Matrix4x4& projection = pass.projection;
    const ClipPlanes planes = ClipPlanesOf(projection);
    EffectView view;
    view.size = {0, 0, pass.viewport.width, pass.viewport.height};
    view.nearPlane = planes.perspective ? planes.nearPlane : 0.3f;
    view.farPlane = planes.perspective ? planes.farPlane : 1000.0f;
    // A vertical field of view of 60 degrees has 1.732 in element (1, 1), so tanY is 0.577, the
    // tangent of half the angle.
    view.tanX = projection(0, 0) != 0.0f ? 1.0f / projection(0, 0) : 1.0f;
    view.tanY = projection(1, 1) != 0.0f ? 1.0f / projection(1, 1) : 1.0f;
    view.time = pass.time;
    view.depth = sceneBuffer.depthStencil;
    const Framebuffer* source = &sceneBuffer;
    for (std::size_t i = 0; i < pass.effects.size(); ++i) {
        const Material& material = *pass.effects[i];
        if (material.GetFloat("_TemporalAntiAliasing") > 0.5f) source = &ResolveTemporal(material, *source, view);
        const bool last = i + 1 == pass.effects.size();
        // The output must differ from the source. After a temporal resolve the source is a history
        // buffer, so scratch 0 is free and gets picked.
        Framebuffer* output =
            last ? &destination
                 : &ScratchBuffer(source == scratch[0].get() ? 1 : 0, pass.viewport.width, pass.viewport.height);
        glBindFramebuffer(GL_FRAMEBUFFER, output->fbo);
        const PixelRegion& region = last ? pass.viewport : view.size;
        glViewport(region.x, region.y, region.width, region.height);
        RunEffect(EffectProgram(material.GetShader()->GetName()), material, *source, view);
        source = output;
    }
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

// Draws one full-screen pass into whatever frame buffer and viewport the caller has bound.
// Material values are matched by name and type; a uniform of a type not listed keeps its old
// value.
void GlRenderBackend::RunEffect(Program& program, const Material& material, const Framebuffer& source,
                                const EffectView& view)
{
    glUseProgram(program.id);
    program.Set("uSource", 0);
    glUniform2f(program.Location("uTexel"), 1.0f / float(view.size.width), 1.0f / float(view.size.height));
    program.Set("uTime", view.time);
    program.Set("uDepth", 1);
    glUniform2f(program.Location("uClip"), view.nearPlane, view.farPlane);
    glUniform2f(program.Location("uTanHalf"), view.tanX, view.tanY);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, view.depth);
    int textureUnit = 2;  // 0 and 1 hold the source image and the depth
    for (const auto& [name, type] : program.materialUniforms) {
        if (type == GL_FLOAT)
            program.Set(name.c_str(), material.GetFloat(name));
        else if (type == GL_FLOAT_VEC4)
            program.Set(name.c_str(), material.GetColor(name));
        else if (type == GL_FLOAT_MAT4)
            program.Set(name.c_str(), material.GetMatrix(name));
        else if (type == GL_SAMPLER_2D) {
            glActiveTexture(GLenum(GL_TEXTURE0 + textureUnit));
            // Uses the interface's copy of a texture, not the scene's, so the texture limit does
            // not blur an effect's lookup images.
            glBindTexture(GL_TEXTURE_2D, TextureFor(material.GetTexture(name).get()));
            program.Set(name.c_str(), textureUnit++);
        }
    }
    glActiveTexture(GL_TEXTURE0);
    // The source is bound after the loop, because TextureFor changes bindings on whichever unit is
    // active.
    glBindTexture(GL_TEXTURE_2D, source.color);
    // Three vertices without attributes: one triangle that covers the whole viewport.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
}

// The camera's history (kept by its effect's material) takes this frame; what it holds then goes on through the
// effect, and is blended into again next frame.
const GlRenderBackend::Framebuffer& GlRenderBackend::ResolveTemporal(const Material& material,
                                                                     const Framebuffer& source, const EffectView& view)
{
    // The key is the material's address, so each camera needs an effect material of its own for
    // its history to stay separate.
    TemporalHistory& history = histories[&material];
    if (history.lastUsed + 1 < frame) history.latest = -1;  // a gap: what it holds is out of date
    history.lastUsed = frame;
    // Picks the buffer that does not hold the last result. If `latest` is reset in the loop below,
    // this choice is still good, as nothing is read then.
    const int write = history.latest == 0 ? 1 : 0;
    for (Framebuffer& buffer : history.buffers) {
        // An image of another size cannot be blended with, so the history starts again.
        if (buffer.width != view.size.width || buffer.height != view.size.height) history.latest = -1;
        buffer.Ensure(view.size.width, view.size.height);
    }
    Framebuffer& output = history.buffers[write];
    glBindFramebuffer(GL_FRAMEBUFFER, output.fbo);
    glViewport(0, 0, view.size.width, view.size.height);
    Program& program = EffectProgram("Hidden/TemporalResolve");
    glUseProgram(program.id);
    // Above the units RunEffect uses, which are 0, 1 and then 2 upwards; it would collide only
    // with a sixth material texture.
    constexpr int HistoryUnit = 7;
    program.Set("uHistory", HistoryUnit);
    // Normally the result is nine tenths history and one tenth new frame. Without history the
    // weight is 0, and the white texture bound below has no say.
    program.Set("uHistoryWeight", history.latest < 0 ? 0.0f : 0.9f);
    glActiveTexture(GLenum(GL_TEXTURE0 + HistoryUnit));
    glBindTexture(GL_TEXTURE_2D, history.latest < 0 ? whiteTexture : history.buffers[history.latest].color);
    RunEffect(program, material, source, view);
    glActiveTexture(GLenum(GL_TEXTURE0 + HistoryUnit));
    // Next frame this buffer is drawn into, and it should not still be bound for reading then.
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    history.latest = write;
    return output;
}

// A program that fails to build is stored as null, so it is tried and logged once and not in every
// frame.
GlRenderBackend::Program& GlRenderBackend::EffectProgram(const std::string& name)
{
    auto found = effectPrograms.find(name);
    if (found == effectPrograms.end()) {
        // A game effect registered after start-up; one that does not build copies its input.
        auto program = Program::Link(glsl::FullScreenVertex, glsl::EffectFragment(name), name);
        found = effectPrograms.emplace(name, std::move(program)).first;
    }
    return found->second ? *found->second : *effectPrograms.at("Hidden/Blit");
}

// Finds or makes a mesh's buffers and uploads them again when its version has changed. It may
// leave another vertex array bound, so callers bind the one they draw with afterwards.
GlRenderBackend::MeshBuffers& GlRenderBackend::MeshFor(const Mesh& mesh)
{
    auto& slot = meshes[mesh.GetId()];
    if (!slot) {
        slot = std::make_unique<MeshBuffers>();
        glGenVertexArrays(1, &slot->vao);
        glGenBuffers(1, &slot->vbo);
        glGenBuffers(1, &slot->ebo);
        // The vertex array records the index buffer and, through each attribute pointer, the
        // vertex buffer. Later uploads refill the same buffers, so this is done once.
        glBindVertexArray(slot->vao);
        glBindBuffer(GL_ARRAY_BUFFER, slot->vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->ebo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(PackedVertex),
                              reinterpret_cast<void*>(offsetof(PackedVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(PackedVertex),
                              reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(PackedVertex),
                              reinterpret_cast<void*>(offsetof(PackedVertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(PackedVertex),
                              reinterpret_cast<void*>(offsetof(PackedVertex, color)));
    }
    slot->lastUsed = frame;
    if (slot->version == mesh.GetVersion()) return *slot;
    slot->version = mesh.GetVersion();

    const auto& positions = mesh.GetVertices();
    const auto& normals = mesh.GetNormals();
    const auto& uvs = mesh.GetUVs();
    const auto& colors = mesh.GetColors();
    // The scratch memory is kept between uploads, so an animated mesh does not allocate its
    // vertices anew each time.
    uploadScratch.resize(positions.size() * sizeof(PackedVertex));
    auto* packed = reinterpret_cast<PackedVertex*>(uploadScratch.data());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        PackedVertex& v = packed[i];
        v.position[0] = positions[i].x, v.position[1] = positions[i].y, v.position[2] = positions[i].z;
        // Normals, UVs and colours may be shorter than the positions or empty. The gaps get an
        // upward normal, UV (0, 0) and white, which leaves the material's colour as it is.
        const Vector3 n = i < normals.size() ? normals[i] : Vector3::Up();
        v.normal[0] = n.x, v.normal[1] = n.y, v.normal[2] = n.z;
        const Vector2 uv = i < uvs.size() ? uvs[i] : Vector2(0.0f, 0.0f);
        v.uv[0] = uv.x, v.uv[1] = uv.y;
        const Color32 c = i < colors.size() ? colors[i] : Color32(255, 255, 255, 255);
        v.color[0] = c.r, v.color[1] = c.g, v.color[2] = c.b, v.color[3] = c.a;
    }
    std::vector<std::uint32_t> indices;
    slot->submeshes.clear();
    for (int s = 0; s < mesh.GetSubMeshCount(); ++s) {
        const auto& triangles = mesh.GetTriangles(s);
        // The start is the number of indices gathered so far, so it has to be taken before the
        // insert.
        slot->submeshes.emplace_back(indices.size(), triangles.size());
        indices.insert(indices.end(), triangles.begin(), triangles.end());
    }
    glBindVertexArray(slot->vao);
    glBindBuffer(GL_ARRAY_BUFFER, slot->vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(uploadScratch.size()), uploadScratch.data(), GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_DYNAMIC_DRAW);
    return *slot;
}

// Gives the GL texture for an engine texture, uploading it when its version or sampling settings
// have changed. It works on the active unit and leaves it bound there only in part of the cases,
// so callers bind the returned name themselves.
unsigned GlRenderBackend::TextureFor(const Texture* texture, bool scene)
{
    if (!texture) return whiteTexture;
    // A render texture's pixels exist only on the GPU, so there is nothing to upload and its
    // buffer's colour is used directly.
    if (const auto* target = dynamic_cast<const RenderTexture*>(texture)) return TargetBuffer(*target).color;
    const auto* image = dynamic_cast<const Texture2D*>(texture);
    if (!image || image->GetWidth() == 0 || image->GetHeight() == 0) return whiteTexture;
    // A limit of 2 turns a 1024 pixel texture into 256. The interface always gets full size.
    const int limit = scene ? std::clamp(textureQuality.masterTextureLimit, 0, 8) : 0;
    // The scene's copy (mipmapped, perhaps smaller) is kept apart from the interface's, which the UI may draw in
    // the same frame.
    auto& slot = textures[(texture->GetId() << 1) | (scene ? 1u : 0u)];
    if (!slot) {
        slot = std::make_unique<GpuTexture>();
        glGenTextures(1, &slot->id);
    }
    slot->lastUsed = frame;
    glBindTexture(GL_TEXTURE_2D, slot->id);
    if (slot->version != texture->GetVersion() || slot->limit != limit || slot->filter != image->filterMode ||
        slot->wrap != image->wrapMode)
        UploadTexture(*slot, *image, limit, scene);
    // Point-sampled textures keep their hard texels: no anisotropic blending.
    const float anisotropy = image->filterMode == FilterMode::Point
                                 ? 1.0f
                                 : std::clamp(float(textureQuality.anisotropy), 1.0f, maxAnisotropy);
    // Without the extension maxAnisotropy does not exceed 1, and the parameter, which GL would not
    // know, is left alone.
    if (scene && maxAnisotropy > 1.0f && slot->anisotropy != anisotropy) {
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy);
        slot->anisotropy = anisotropy;
    }
    return slot->id;
}

void GlRenderBackend::UploadTexture(GpuTexture& slot, const Texture2D& image, int limit, bool scene)
{
    // The settings are noted first, so the next TextureFor finds them equal and skips the upload.
    // The texture must already be bound.
    slot.version = image.GetVersion();
    slot.limit = limit;
    slot.filter = image.filterMode;
    slot.wrap = image.wrapMode;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The texture limit drops the top levels of the mip chain: what is uploaded starts at that level.
    if (limit == 0) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.GetWidth(), image.GetHeight(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.GetPixels32().data());
    } else {
        int width = image.GetWidth(), height = image.GetHeight();
        const std::vector<Color32> smaller = ImageIO::Downscale(image.GetPixels32(), width, height, limit);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, smaller.data());
    }
    // Scene textures always carry their mip chain, so distant surfaces do not shimmer; the interface's only when
    // their filter mode asks for trilinear filtering.
    const bool mipmaps = scene || image.filterMode == FilterMode::Trilinear;
    // Has to follow the upload of the top level, from which the others are computed.
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, MinifyFilter(image.filterMode, mipmaps));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                    image.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR);
    const GLint wrap = image.wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// Draws the casters' depth as seen from the light. The map is kept between cameras and made anew
// only when the resolution changes; each pass clears it, so its contents serve just the camera
// being drawn.
void GlRenderBackend::DrawShadowMap(const ShadowPass& shadow)
{
    if (!shadowMap || shadowMap->size != shadow.resolution)
        shadowMap = std::make_unique<DepthTarget>(shadow.resolution);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowMap->fbo);
    glViewport(0, 0, shadowMap->size, shadowMap->size);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);  // both faces cast, so open meshes (quads, planes) do too
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Depth pushed away from the light by the surface's slope: lit surfaces do not shadow themselves.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    glUseProgram(shadowProgram->id);
    shadowProgram->Set("uWorldToShadow", shadow.worldToShadow);
    for (const engine::DrawItem& item : shadow.casters) {
        MeshBuffers& buffers = MeshFor(*item.mesh);
        // The same range check as in DrawItem, but skipping to the next caster.
        if (item.submesh < 0 || std::size_t(item.submesh) >= buffers.submeshes.size()) continue;
        const auto [first, count] = buffers.submeshes[std::size_t(item.submesh)];
        if (count == 0) continue;
        shadowProgram->Set("uModel", item.localToWorld);
        glBindVertexArray(buffers.vao);
        glDrawElements(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(first * sizeof(std::uint32_t)));
        ++stats.drawCalls;
        stats.triangles += int(count / 3);
    }
    // Left on, it would shift the depth of the surfaces the camera draws next.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
}

// Sets what the quality functions need once per camera. Items switch shadows and soft edges on or
// off with uReceiveShadow and uSoftParticle.
void GlRenderBackend::SetSurfaceQualityUniforms(const CameraPass& pass, const Framebuffer& sceneBuffer)
{
    Program& program = *meshProgram;
    const ShadowPass& shadow = pass.shadow;
    const bool shadows = shadow.resolution > 0 && shadowMap && shadowMap->size == shadow.resolution;
    program.Set("uShadowMap", 3);
    program.Set("uShadowSoft", shadow.soft ? 1 : 0);
    program.Set("uWorldToShadow", shadow.worldToShadow);
    // The map covers 2 / m00 world units across.
    const float worldTexel = shadows && shadow.worldToShadow(0, 0) != 0.0f
                                 ? 2.0f / shadow.worldToShadow(0, 0) / float(shadow.resolution)
                                 : 0.0f;
    // The lower bound avoids dividing by zero when both distances are equal. With a fade from 40
    // to 50 the shader gets 0.1, so a point 45 away has faded by (45 - 40) * 0.1 = 0.5.
    const float fadeLength = std::max(shadow.fadeEnd - shadow.fadeStart, 0.001f);
    glUniform4f(program.Location("uShadowParams"), shadows ? 1.0f / float(shadow.resolution) : 0.0f, worldTexel,
                shadow.strength, 1.0f / fadeLength);
    glUniform4f(program.Location("uShadowFade"), pass.position.x, pass.position.y, pass.position.z, shadow.fadeStart);
    glActiveTexture(GL_TEXTURE3);
    // uShadowMap is a comparison sampler and needs a comparison texture even when no item looks at
    // it, so an ordinary white one would not do.
    glBindTexture(GL_TEXTURE_2D, shadows ? shadowMap->depth : noShadow->depth);

    const ClipPlanes planes = ClipPlanesOf(pass.projection);
    constexpr float SoftParticleFadeDistance = 0.6f;
    program.Set("uSceneDepth", 4);
    glUniform4f(program.Location("uSoftParams"), planes.nearPlane, planes.farPlane, 1.0f / SoftParticleFadeDistance,
                planes.perspective ? 1.0f : 0.0f);
    glUniform2f(program.Location("uBufferTexel"), 1.0f / float(sceneBuffer.width), 1.0f / float(sceneBuffer.height));
    glActiveTexture(GL_TEXTURE4);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glActiveTexture(GL_TEXTURE0);
}

// Answers 0 for no multisampling: 8 asked with a limit of 4 gives 4, while 1 gives 0.
int GlRenderBackend::SupportedSamples(int asked)
{
    const int samples = std::min(asked, maxSamples);
    return samples > 1 ? samples : 0;
}

unsigned GlRenderBackend::MultisampleFor(const Framebuffer& single, int samples)
{
    // One per size: render-texture cameras and the screen's take turns each frame without remaking them.
    const auto matches = [&](const std::unique_ptr<MultisampleTarget>& target) {
        return target->width == single.width && target->height == single.height && target->samples == samples;
    };
    auto found = std::find_if(multisamples.begin(), multisamples.end(), matches);
    if (found == multisamples.end()) {
        multisamples.push_back(std::make_unique<MultisampleTarget>(single.width, single.height, samples));
        found = std::prev(multisamples.end());
    }
    // A different target does not hold the image the old one mirrored.
    if (multisample != found->get()) multisampleMirrors = nullptr;
    // The targets are held by pointer, so this stays valid when the vector grows.
    multisample = found->get();
    multisample->lastUsed = frame;
    return multisample->fbo;
}

// OpenGL ES 3 refuses a blit into a multisampled frame buffer, so the image is drawn there as a
// full-screen triangle. DrawCamera has already bound the target and set the viewport.
void GlRenderBackend::CopyIntoMultisample(const Framebuffer& from, PixelRegion viewport, bool withDepth)
{
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    // GL writes no depth at all while the test is off, so it is on but lets everything pass.
    // Camera drawing expects GL_LEQUAL again, which the end restores.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    glUseProgram(copyIntoProgram->id);
    copyIntoProgram->Set("uSource", 0);
    copyIntoProgram->Set("uDepth", 1);
    copyIntoProgram->Set("uWithDepth", withDepth ? 1 : 0);
    glUniform4f(copyIntoProgram->Location("uRegion"), float(viewport.x) / float(from.width),
                float(viewport.y) / float(from.height), float(viewport.width) / float(from.width),
                float(viewport.height) / float(from.height));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, from.depthStencil);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, from.color);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthFunc(GL_LEQUAL);
}

// Averages the samples into the single-sampled buffer and leaves that one bound for what follows.
void GlRenderBackend::ResolveMultisample(const Framebuffer& into, PixelRegion viewport)
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, multisample->fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, into.fbo);
    const int x1 = viewport.x + viewport.width, y1 = viewport.y + viewport.height;
    // ES 3 accepts a multisample resolve only between identical rectangles, and depth and stencil
    // only with GL_NEAREST.
    glBlitFramebuffer(viewport.x, viewport.y, x1, y1, viewport.x, viewport.y, x1, y1,
                      GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, into.fbo);
}

void GlRenderBackend::CopySceneDepth(unsigned fromFbo, const Framebuffer& sceneBuffer, PixelRegion viewport)
{
    if (!sceneDepth) sceneDepth = std::make_unique<Framebuffer>();
    // As large as the scene's buffer, not the viewport, because the shader finds its place from
    // gl_FragCoord times one pixel of that buffer.
    sceneDepth->Ensure(sceneBuffer.width, sceneBuffer.height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fromFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, sceneDepth->fbo);
    const int x1 = viewport.x + viewport.width, y1 = viewport.y + viewport.height;
    glBlitFramebuffer(viewport.x, viewport.y, x1, y1, viewport.x, viewport.y, x1, y1, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    // Drawing goes on in the buffer the depth came from, which is the multisampled one when
    // samples are used.
    glBindFramebuffer(GL_FRAMEBUFFER, fromFbo);
    glActiveTexture(GL_TEXTURE4);
    glBindTexture(GL_TEXTURE_2D, sceneDepth->depthStencil);
    glActiveTexture(GL_TEXTURE0);
}

// One buffer for all probes: each face is copied into its cubemap at the end of the camera that
// drew it, before the next face overwrites it.
GlRenderBackend::Framebuffer& GlRenderBackend::ProbeBuffer(int resolution)
{
    if (!probeBuffer) probeBuffer = std::make_unique<Framebuffer>();
    probeBuffer->Ensure(resolution, resolution);
    return *probeBuffer;
}

void GlRenderBackend::CopyIntoProbe(const ProbeFace& face, const Framebuffer& drawn)
{
    auto& cube = probeCubes[face.probe];
    // A new resolution starts a new cubemap, so its other faces show the sky until their turn
    // comes.
    if (!cube || cube->size != face.resolution) cube = std::make_unique<ProbeCube>(face.resolution);
    cube->lastUsed = frame;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawn.fbo);
    glActiveTexture(GL_TEXTURE5);
    glBindTexture(GL_TEXTURE_CUBE_MAP, cube->id);
    glCopyTexSubImage2D(GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + std::clamp(face.face, 0, 5)), 0, 0, 0, 0, 0, cube->size,
                        cube->size);
    // The blurred levels are rebuilt after each face; otherwise dull surfaces would keep
    // reflecting the old image.
    glGenerateMipmap(GL_TEXTURE_CUBE_MAP);
    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindFramebuffer(GL_FRAMEBUFFER, drawn.fbo);
}

void GlRenderBackend::BindReflection(const CameraPass& pass, const engine::DrawItem& item)
{
    // Literals: the program keeps uniform locations by the name's address.
    static constexpr const char* CenterNames[2] = {"uProbeCenter[0]", "uProbeCenter[1]"};
    static constexpr const char* HalfSizeNames[2] = {"uProbeHalfSize[0]", "uProbeHalfSize[1]"};
    static constexpr const char* BlendNames[2] = {"uProbeBlend[0]", "uProbeBlend[1]"};
    static constexpr const char* BoxNames[2] = {"uProbeBoxProjection[0]", "uProbeBoxProjection[1]"};
    // A probe not drawn yet has no cubemap: the next one (or the sky) stands in.
    int count = 0;
    for (const std::uint64_t id : {item.reflectionProbe, item.blendProbe}) {
        // An id of 0 means no probe. With reflections off both are skipped, the count stays 0 and
        // the shader uses the sky colour.
        if (!pass.reflections || id == 0) continue;
        const auto cube = probeCubes.find(id);
        const auto volume = std::find_if(pass.probeVolumes.begin(), pass.probeVolumes.end(),
                                         [&](const ProbeVolume& v) { return v.probe == id; });
        if (cube == probeCubes.end() || volume == pass.probeVolumes.end()) continue;
        meshProgram->Set(CenterNames[count], volume->center);
        meshProgram->Set(HalfSizeNames[count], volume->halfSize);
        meshProgram->Set(BlendNames[count], volume->blendDistance);
        meshProgram->Set(BoxNames[count], volume->boxProjection ? 1 : 0);
        // `count` moves on only for a usable probe, so if the first is missing the second takes
        // unit 5 and index 0, and the shader finds no hole.
        glActiveTexture(GLenum(GL_TEXTURE5 + count));
        glBindTexture(GL_TEXTURE_CUBE_MAP, cube->second->id);
        cube->second->lastUsed = frame;
        ++count;
    }
    meshProgram->Set("uProbeCount", count);
    // Clears the previous item's cubemaps. The shader does not sample a unit at or beyond
    // uProbeCount.
    for (int unit = count; unit < 2; ++unit) {
        glActiveTexture(GLenum(GL_TEXTURE5 + unit));
        glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    }
    glActiveTexture(GL_TEXTURE0);
}

// Gives the texture of one glyph page, found by the atlas's address and the page number. The
// caller has checked that the page exists.
unsigned GlRenderBackend::GlyphPageFor(const text::GlyphAtlas& atlas, int page)
{
    auto& pages = glyphPages[&atlas];
    if (int(pages.size()) <= page) pages.resize(std::size_t(page) + 1);
    auto& slot = pages[std::size_t(page)];
    if (!slot) {
        slot = std::make_unique<GpuTexture>();
        glGenTextures(1, &slot->id);
        // A version no page is expected to have, so the first use uploads even a page whose
        // version is 0.
        slot->version = ~std::uint64_t(0);
    }
    slot->lastUsed = frame;
    const text::AtlasPage& data = atlas.GetPage(page);
    glBindTexture(GL_TEXTURE_2D, slot->id);
    if (slot->version != data.version) {
        slot->version = data.version;
        // Pages have one byte per pixel. With GL's default alignment of 4, rows of a page 5 wide
        // would be read as 8 bytes apart.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, data.width, data.height, 0, GL_RED, GL_UNSIGNED_BYTE, data.pixels.data());
        SetClampedFilter(GL_LINEAR);
    }
    return slot->id;
}

// Draws an interface canvas straight onto the screen's buffer. That makes a multisampled copy of
// the screen out of date, so the mirror is forgotten first.
void GlRenderBackend::DrawCanvas(const UIDrawList& list, const Matrix4x4& canvasToClip, PixelRegion viewport)
{
    if (!ready || list.batches.empty()) return;
    multisampleMirrors = nullptr;
    Framebuffer& buffer = ScreenBuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, buffer.fbo);
    DrawCanvasBatches(list, canvasToClip, viewport, false);
}

// Uploads the whole list once and draws each batch as a range of it. Serves screen canvases
// without a depth test and world canvases with one; neither writes depth, so batches cover each
// other in list order.
void GlRenderBackend::DrawCanvasBatches(const UIDrawList& list, const Matrix4x4& canvasToClip, PixelRegion viewport,
                                        bool depthTested)
{
    stats.canvasBatches += int(list.batches.size());
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    if (depthTested) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The scissor box would limit the stencil clear that follows, and a camera may have left it
    // on.
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_STENCIL_BUFFER_BIT);  // every canvas starts outside all masks
    glUseProgram(uiProgram->id);
    uiProgram->Set("uCanvasToClip", canvasToClip);
    uiProgram->Set("uTexture", 0);
    // Bound before the index buffer, or that binding would go into the vertex array of the last
    // mesh drawn.
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.vertices.size() * sizeof(UIVertex)), list.vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiEbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list.indices.size() * sizeof(std::uint32_t)), list.indices.data(),
                 GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    for (const UIDrawBatch& batch : list.batches) {
        if (batch.indexCount == 0) continue;
        bool alphaOnly = false;
        GLuint texture = whiteTexture;
        if (batch.texture.kind == UITexture::Kind::Texture) texture = TextureFor(batch.texture.texture);
        // A page number outside the atlas leaves the white texture in place. Glyph pages have only
        // a red channel, which uAlphaOnly tells the shader.
        if (batch.texture.kind == UITexture::Kind::GlyphPage && batch.texture.atlas && batch.texture.glyphPage >= 0 &&
            batch.texture.glyphPage < batch.texture.atlas->GetPageCount()) {
            texture = GlyphPageFor(*batch.texture.atlas, batch.texture.glyphPage);
            alphaOnly = true;
        }
        glBindTexture(GL_TEXTURE_2D, texture);
        uiProgram->Set("uAlphaOnly", alphaOnly ? 1 : 0);
        if (batch.additive)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // A material on a graphic tints it; a grey one ("UI/Gray", or _Grayscale set) takes its colour away.
        const Material* material = batch.material;
        const std::string_view shaderName = material ? std::string_view(material->GetShader()->GetName()) : "";
        const bool gray =
            material && (material->GetFloat("_Grayscale") > 0.5f || shaderName.find("Gray") != std::string_view::npos ||
                         shaderName.find("Grey") != std::string_view::npos);
        uiProgram->Set("uTint", material ? material->GetColor("_Color") : Color::White());
        uiProgram->Set("uGrayscale", gray ? 1 : 0);
        if (batch.clipped) {
            const PixelRegion scissor = ScissorFor(batch.clipRect, canvasToClip, viewport);
            glEnable(GL_SCISSOR_TEST);
            glScissor(scissor.x, scissor.y, std::max(scissor.width, 0), std::max(scissor.height, 0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // Level 0 with no change means outside all masks, so the test can stay off.
        const bool stencil = batch.stencilOp != UIStencilOp::Keep || batch.stencilRef > 0;
        if (stencil) {
            glEnable(GL_STENCIL_TEST);
            // A pop undoes its push: it meets the stencil where the push left it, one above the mask's level.
            const int ref = batch.stencilRef + (batch.stencilOp == UIStencilOp::PopMask ? 1 : 0);
            // Two nested masks show the levels: the outer push passes at 0 and makes 1, the inner
            // passes at 1 and makes 2, and content in both is drawn where the stencil equals 2.
            // The inner pop then meets 2 and makes 1, the outer meets 1 and makes 0.
            glStencilFunc(GL_EQUAL, ref, 0xFF);
            const GLenum op = batch.stencilOp == UIStencilOp::PushMask  ? GL_INCR
                              : batch.stencilOp == UIStencilOp::PopMask ? GL_DECR
                                                                        : GL_KEEP;
            // Only pixels that pass both tests change level. Since canvases write no depth, a pop
            // passes the depth test wherever its push did.
            glStencilOp(GL_KEEP, GL_KEEP, op);
        } else {
            glDisable(GL_STENCIL_TEST);
        }
        const GLboolean write = batch.colorWrite ? GL_TRUE : GL_FALSE;
        // A batch can shape the mask without being seen: the stencil is still written while colour
        // is off.
        glColorMask(write, write, write, write);
        glDrawElements(GL_TRIANGLES, GLsizei(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(std::size_t(batch.indexStart) * sizeof(std::uint32_t)));
        ++stats.drawCalls;
        stats.triangles += int(batch.indexCount / 3);
    }
    // Puts back the masks and switches that batches change, so a later clear or camera is not cut
    // short by the last batch.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

// Looks for unused objects only every 300th frame, as that walks through all the caches.
void GlRenderBackend::EndFrame()
{
    if (!ready) return;
    if (frame % 300 == 0) PurgeUnused();
}

// Drops GPU objects by their last use, not by whether their owner still exists. A mesh or image is
// uploaded again when next needed, but a render texture untouched for that long comes back empty.
void GlRenderBackend::PurgeUnused()
{
    const auto stale = [&](std::uint64_t lastUsed) { return lastUsed + PurgeAfterFrames < frame; };
    std::erase_if(meshes, [&](const auto& entry) { return stale(entry.second->lastUsed); });
    std::erase_if(textures, [&](const auto& entry) { return stale(entry.second->lastUsed); });
    std::erase_if(targets, [&](const auto& entry) { return stale(entry.second->lastUsed); });
    std::erase_if(probeCubes, [&](const auto& entry) { return stale(entry.second->lastUsed); });
    std::erase_if(histories, [&](const auto& entry) { return stale(entry.second.lastUsed); });
    std::erase_if(multisamples, [&](const auto& target) {
        if (!stale(target->lastUsed)) return false;
        // The raw pointer must not outlive its target, and without the target nothing is mirrored.
        if (multisample == target.get()) multisample = nullptr, multisampleMirrors = nullptr;
        return true;
    });
    // An atlas's pages go together, once none of them has been used recently.
    std::erase_if(glyphPages, [&](const auto& entry) {
        return std::all_of(entry.second.begin(), entry.second.end(),
                           [&](const auto& page) { return !page || stale(page->lastUsed); });
    });
}

// Reads pixels back, bottom row first as GL stores them. The region is cut to the buffer, so the
// result can be smaller than asked: x = -10 with a width of 100 gives 90 columns. Callers that
// need the full size have to cut the region themselves.
std::vector<Color32> GlRenderBackend::ReadPixels(const RenderTexture* source, PixelRegion region)
{
    if (!ready) return std::vector<Color32>(std::size_t(std::max(region.width, 0) * std::max(region.height, 0)));
    Framebuffer& buffer = source ? TargetBuffer(*source) : ScreenBuffer();
    const int x0 = std::clamp(region.x, 0, buffer.width), y0 = std::clamp(region.y, 0, buffer.height);
    // The lower bound is x0, so a region wholly outside or with a negative width gives 0 columns
    // and not a negative count.
    const int x1 = std::clamp(region.x + region.width, x0, buffer.width);
    const int y1 = std::clamp(region.y + region.height, y0, buffer.height);
    std::vector<Color32> pixels(std::size_t(x1 - x0) * std::size_t(y1 - y0));
    if (pixels.empty()) return pixels;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, buffer.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x0, y0, x1 - x0, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return pixels;
}

// Stretches the finished screen image over the window's own frame buffer, which is number 0. The
// proportions are not kept when the two sizes differ in shape.
void GlRenderBackend::PresentTo(int windowWidth, int windowHeight)
{
    if (!ready) return;
    Framebuffer& buffer = ScreenBuffer();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, buffer.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, windowWidth, windowHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Equal sizes are copied pixel for pixel; only a change of size needs smoothing.
    glBlitFramebuffer(0, 0, buffer.width, buffer.height, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                      buffer.width == windowWidth && buffer.height == windowHeight ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
