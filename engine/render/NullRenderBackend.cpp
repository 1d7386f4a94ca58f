/*
 * Draws camera passes and UI canvases on the CPU, or only counts the draws when there is no colour
 * buffer to write to. BeginFrame has to run before a frame's draws, since it resets the counts and
 * sizes and clears the captured screen. DrawCamera picks a target, clears it, then draws opaque
 * items, transparent items and canvases in that order. An item takes up to three passes (outline,
 * surface, hidden part), and each pass refills the shared `vertices` scratch before DrawMesh reads
 * it. Mip chains are kept between frames and aged by the frame counter.
 */
#include "engine/render/NullRenderBackend.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RasterMeshShader.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/TattooLayer.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/UIDrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// The result steers more than blending: DrawSurface writes depth and culls back faces only for
// Opaque. XRay, RimLight and Tattoo fall through to the default, so they count as opaque.
RasterBlend BlendOf(ShaderKind kind)
{
    switch (kind) {
    case ShaderKind::Transparent:
    case ShaderKind::UnlitTransparent:
    case ShaderKind::UI:
        return RasterBlend::Alpha;
    case ShaderKind::Additive:
        return RasterBlend::Additive;
    default:
        return RasterBlend::Opaque;
    }
}

// A kind left out here keeps its plain vertex colour times tint. DrawSurface also asks for normals
// before it lights anything.
bool IsLit(ShaderKind kind)
{
    return kind == ShaderKind::Lit || kind == ShaderKind::Transparent || kind == ShaderKind::XRay ||
           kind == ShaderKind::RimLight || kind == ShaderKind::Tattoo;
}

// Shared by the outline ring and the hidden pass, so both take the same default when the material
// sets no colour.
Color XRayColorOf(const Material& material)
{
    return material.HasProperty("_XRayColor") ? material.GetColor("_XRayColor") : Color(0.2f, 1.0f, 0.3f, 0.6f);
}

// The factor of 2 makes a mid-grey _TintColor neutral: 0.5 * 2 = 1 leaves _Color as it is, and
// brighter values push the glow above it.
Color Tint(const Material& material)
{
    Color tint = material.GetColor("_Color");
    if (material.GetShader()->GetKind() == ShaderKind::Additive && material.HasProperty("_TintColor"))
        tint = tint * material.GetColor("_TintColor") * 2.0f;
    return tint;
}

}  // namespace

void NullRenderBackend::BeginFrame(int width, int height)
{
    stats = {};
    // Mips of textures no longer drawn (or gone) are let go after a while.
    constexpr std::uint64_t KeepFrames = 300;
    ++frame;
    // An entry last used in frame 10 is kept through frame 310 and dropped in frame 311. This runs
    // before the frame's draws, so no draw is holding a chain that goes away here.
    std::erase_if(mipCache, [&](const auto& entry) { return entry.second.lastUsed + KeepFrames < frame; });
    // At least one pixel each way, so a zero or negative size still gives a usable buffer.
    screenWidth = std::max(width, 1);
    screenHeight = std::max(height, 1);
    // Capture has to be on by this point for the screen buffers to be sized and cleared for the
    // frame.
    if (!captureScreen) return;
    const std::size_t size = std::size_t(screenWidth) * std::size_t(screenHeight);
    screenColor.assign(size, Color32(0, 0, 0, 255));
    screenDepth.assign(size, 1.0f);
}

// Gives a view into buffers owned elsewhere, valid until those are resized. A target with null
// colour tells DrawCamera to count only.
RasterTarget NullRenderBackend::TargetFor(const CameraPass& pass)
{
    if (!pass.target) {
        if (!captureScreen) return {};
        return {screenWidth, screenHeight, screenColor.data(), screenDepth.data()};
    }
    const std::size_t size = std::size_t(pass.target->GetWidth()) * std::size_t(pass.target->GetHeight());
    auto& color = pass.target->EditCpuColor();
    auto& depth = pass.target->EditCpuDepth();
    // Refilled only when the size has changed, so a pass that clears nothing draws over what the
    // texture already holds.
    if (color.size() != size) color.assign(size, Color32(0, 0, 0, 0));
    if (depth.size() != size) depth.assign(size, 1.0f);
    // A render texture made without depth gets a null depth pointer, even though its CPU depth
    // buffer has been sized.
    return {pass.target->GetWidth(), pass.target->GetHeight(), color.data(),
            pass.target->GetDepth() > 0 ? depth.data() : nullptr};
}

void NullRenderBackend::DrawCamera(const CameraPass& pass)
{
    ++stats.cameras;
    RasterTarget target = TargetFor(pass);
    // An item or canvas batch still counts as one draw here, as it does when drawn: the outline
    // and hidden passes add none there either.
    if (!target.color) {
        stats.drawCalls += int(pass.opaque.size() + pass.transparent.size());
        for (const UIDrawList* canvas : pass.canvases)
            stats.drawCalls += int(canvas->batches.size());
        return;
    }
    switch (pass.clearFlags) {
    case CameraClearFlags::Skybox:
        SoftwareRasterizer::Clear(target, pass.viewport, Color32(SkyColor), true);
        break;
    case CameraClearFlags::SolidColor:
        SoftwareRasterizer::Clear(target, pass.viewport, Color32(pass.background), true);
        break;
    case CameraClearFlags::Depth:
        // No colour is given, so the picture so far stays and this camera draws on top of it.
        SoftwareRasterizer::Clear(target, pass.viewport, std::nullopt, true);
        break;
    case CameraClearFlags::Nothing:
        break;
    }
    // Opaque items go first so that their depth is in place before the transparent ones, which
    // test and blend against them but write no depth themselves.
    DrawItems(target, pass, pass.opaque);
    DrawItems(target, pass, pass.transparent);
    // Matrices apply from right to left: world to camera, then projection. A canvas adds its own
    // canvas-to-world step in front.
    const Matrix4x4 viewProjection = pass.projection * pass.worldToCamera;
    for (const UIDrawList* canvas : pass.canvases)
        DrawCanvasInto(target, *canvas, viewProjection * canvas->canvasToWorld, pass.viewport);
}

void NullRenderBackend::DrawItems(RasterTarget& target, const CameraPass& pass, std::span<const DrawItem> items)
{
    for (const DrawItem& item : items) {
        ++stats.drawCalls;
        const Material& material = *item.material;
        const float outline = material.GetFloat("_ASOutlineWidth");
        if (outline > 0.0f) DrawOutline(target, pass, item, outline);
        DrawSurface(target, pass, item);
        // Comes after the surface, so the depth buffer holds this item and those drawn before it.
        // An item later in the list is not there yet and does not count as hiding this one.
        if (material.GetShader()->GetKind() == ShaderKind::XRay) DrawHidden(target, pass, item);
    }
}

void NullRenderBackend::PrepareVertices(const CameraPass& pass, const DrawItem& item, Color tint, bool lightVertices,
                                        float pushOut)
{
    const Matrix4x4 viewProjection = pass.projection * pass.worldToCamera;
    const Mesh& mesh = *item.mesh;
    const Color emission = item.material->GetColor("_EmissionColor");
    const auto& positions = mesh.GetVertices();
    const auto& normals = mesh.GetNormals();
    const auto& uvs = mesh.GetUVs();
    const auto& colors = mesh.GetColors();
    // Resized to the whole mesh, not just the submesh, because triangle indices point into the
    // full vertex list. Each entry is then overwritten, so nothing remains from the mesh before.
    vertices.resize(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        RasterVertex& v = vertices[i];
        v.world = item.localToWorld.MultiplyPoint3x4(positions[i]);
        // Normalised after the transform because the object's scale changes the length. A vertex
        // without a normal gets a zero one, which leaves it in place when pushed out and unlit
        // below.
        v.normal = i < normals.size() ? item.localToWorld.MultiplyVector(normals[i]).Normalized() : Vector3();
        // Added in world space, so the outline width does not grow with the object's scale.
        if (pushOut > 0.0f) v.world += v.normal * pushOut;
        v.clip = viewProjection * Vector4(v.world, 1.0f);
        v.uv = i < uvs.size() ? uvs[i] : Vector2(0.0f, 0.0f);
        Color color = i < colors.size() ? Color(colors[i]) * tint : tint;
        if (lightVertices && i < normals.size()) {
            // Light and emission are added to the colour as a whole, alpha included, so the alpha
            // from vertex colour and tint is put back. Lighting must not change how see-through a
            // surface is.
            const float alpha = color.a;
            color = color * RasterMeshShader::LightAt(item, pass.lighting, v.world, v.normal) + emission;
            color.a = alpha;
        }
        v.color = color;
    }
}

// Reads `vertices`, so PrepareVertices must have run for this same item just before.
void NullRenderBackend::DrawMesh(RasterTarget& target, const RasterState& state, const DrawItem& item)
{
    const auto& triangles = item.mesh->GetTriangles(item.submesh);
    // Indices left over after the last full triangle are ignored: 7 indices draw 2 triangles.
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3)
        SoftwareRasterizer::DrawTriangle(target, state, vertices[triangles[t]], vertices[triangles[t + 1]],
                                         vertices[triangles[t + 2]]);
}

void NullRenderBackend::DrawSurface(RasterTarget& target, const CameraPass& pass, const DrawItem& item)
{
    const Material& material = *item.material;
    const ShaderKind kind = material.GetShader()->GetKind();
    // A tattoo layer goes over the tinted texture before the light, as the GL shader lays it.
    const TattooLayer tattoo = TattooLayer::Of(material);
    // Without normals there is nothing to light by, so a lit kind is then drawn unlit.
    const bool lit = IsLit(kind) && !item.mesh->GetNormals().empty();
    const std::shared_ptr<Texture> bump = lit ? material.GetTexture("_BumpMap") : nullptr;
    // What a vertex colour cannot carry is lit pixel by pixel.
    const bool perPixel = lit && (kind == ShaderKind::RimLight || bump || tattoo.shine > 0.0f);
    // Vertices are lit only when the pixels are not, or the light would be applied twice. With a
    // tattoo the tint stays out of the vertex colour and goes in as the albedo below, since it
    // belongs under the layer.
    PrepareVertices(pass, item, tattoo.texture ? Color::White() : Tint(material), lit && !perPixel, 0.0f);

    RasterState state;
    state.blend = BlendOf(kind);
    state.depthWrite = state.blend == RasterBlend::Opaque;
    state.cullBack = state.blend == RasterBlend::Opaque;
    const std::shared_ptr<Texture> texture = material.GetMainTexture();
    state.texture = texture ? texture.get() : item.fallbackTexture;
    state.mips = MipsFor(state.texture);
    state.uvOffset = material.GetMainTextureOffset();
    state.uvScale = material.GetMainTextureScale();
    if (tattoo.texture) {
        state.layer = tattoo.texture.get();
        state.layerMips = MipsFor(state.layer);
        state.layerOffset = tattoo.offset;
        state.layerScale = tattoo.scale;
        state.layerBrightness = tattoo.brightness;
        state.albedo = Tint(material);
    }
    state.viewport = pass.viewport;
    // Declared outside the branch because the state keeps its address until DrawMesh has finished.
    RasterMeshShader shader(item, pass.lighting, pass.position);
    if (perPixel) {
        shader.bumpMap = bump.get();
        // The bump map has no offset or scale of its own here and follows the main texture's.
        shader.bumpOffset = state.uvOffset;
        shader.bumpScale = state.uvScale;
        shader.rim = kind == ShaderKind::RimLight;
        shader.rimColor = material.GetColor("_RimColor");
        shader.rimPower = material.HasProperty("_RimPower") ? material.GetFloat("_RimPower") : 3.0f;
        shader.shine = tattoo.shine;
        shader.emission = material.GetColor("_EmissionColor");
        state.shader = &shader;
    }
    DrawMesh(target, state, item);
    // Only the surface pass counts triangles, so a mesh of 12 counts 12 even when an outline and a
    // hidden pass are drawn too.
    stats.triangles += int(item.mesh->GetTriangles(item.submesh).size() / 3);
}

void NullRenderBackend::DrawOutline(RasterTarget& target, const CameraPass& pass, const DrawItem& item, float width)
{
    // The mesh pushed out along its normals; its far side rings the surface drawn over it.
    Color ring = XRayColorOf(*item.material);
    // The shared x-ray colour may be see-through (0.6 by default), but the ring is meant to be
    // solid.
    ring.a = 1.0f;
    PrepareVertices(pass, item, ring, false, width);
    RasterState state;
    state.blend = BlendOf(item.material->GetShader()->GetKind());
    state.depthWrite = state.blend == RasterBlend::Opaque;
    state.cullBack = false;
    // Drawing only the faces turned away from the camera keeps the swollen shell from covering the
    // surface in front of it.
    state.cullFront = true;
    state.viewport = pass.viewport;
    DrawMesh(target, state, item);
}

void NullRenderBackend::DrawHidden(RasterTarget& target, const CameraPass& pass, const DrawItem& item)
{
    // Where something nearer hides it, the x-ray colour shows through: blended by its alpha, or with a bias added
    // as a glow.
    const Material& material = *item.material;
    const Color xray = XRayColorOf(material);
    const bool glow = material.HasProperty("_XRayBias");
    // With a glow the colour comes from the pixel shader, so the vertices stay white and do not
    // tint it a second time.
    PrepareVertices(pass, item, glow ? Color::White() : xray, false, 0.0f);
    RasterState state;
    state.blend = glow ? RasterBlend::Additive : RasterBlend::Alpha;
    state.depthGreater = true;
    // The nearer thing's depth must stay, or later items could be drawn over it as if it were
    // further away.
    state.depthWrite = false;
    // DrawItems calls this for XRay only, which BlendOf treats as opaque, so back faces are culled
    // and do not blend over the same pixel.
    state.cullBack = BlendOf(material.GetShader()->GetKind()) == RasterBlend::Opaque;
    state.viewport = pass.viewport;
    RasterMeshShader shader(item, pass.lighting, pass.position);
    if (glow) {
        shader.glow = true;
        shader.glowColor = xray;
        shader.glowBias = material.GetFloat("_XRayBias");
        state.shader = &shader;
    }
    DrawMesh(target, state, item);
}

void NullRenderBackend::DrawCanvas(const UIDrawList& list, const Matrix4x4& canvasToClip, PixelRegion viewport)
{
    if (!captureScreen) {
        stats.canvasBatches += int(list.batches.size());
        stats.drawCalls += int(list.batches.size());
        return;
    }
    screenStencil.assign(screenColor.size(), 0);  // every canvas starts outside all masks
    // No depth buffer is given, so screen canvases are layered purely by the order they are drawn
    // in.
    RasterTarget target{screenWidth, screenHeight, screenColor.data(), nullptr, screenStencil.data()};
    DrawCanvasInto(target, list, canvasToClip, viewport);
}

void NullRenderBackend::DrawCanvasInto(RasterTarget& target, const UIDrawList& list, const Matrix4x4& canvasToClip,
                                       PixelRegion viewport)
{
    stats.canvasBatches += int(list.batches.size());
    stats.drawCalls += int(list.batches.size());
    for (const UIDrawBatch& batch : list.batches) {
        RasterState state;
        state.colorWrite = batch.colorWrite;
        state.stencilTest = batch.stencilOp != UIStencilOp::Keep || batch.stencilRef > 0;
        // A pop undoes its push: it meets the stencil where the push left it, one above the mask's level.
        state.stencilRef = batch.stencilRef + (batch.stencilOp == UIStencilOp::PopMask ? 1 : 0);
        state.stencilOp = batch.stencilOp == UIStencilOp::PushMask  ? RasterStencilOp::Increment
                          : batch.stencilOp == UIStencilOp::PopMask ? RasterStencilOp::Decrement
                                                                    : RasterStencilOp::Keep;
        state.blend = batch.additive ? RasterBlend::Additive : RasterBlend::Alpha;
        // On a camera's target the scene can hide a canvas, but batches write no depth and so do
        // not hide one another.
        state.depthTest = target.depth != nullptr;
        state.depthWrite = false;
        state.cullBack = false;
        state.viewport = viewport;
        if (batch.texture.kind == UITexture::Kind::Texture) state.texture = batch.texture.texture;
        // A glyph page out of range or without an atlas leaves the page unset instead of reading
        // past the atlas.
        if (batch.texture.kind == UITexture::Kind::GlyphPage && batch.texture.atlas && batch.texture.glyphPage >= 0 &&
            batch.texture.glyphPage < batch.texture.atlas->GetPageCount())
            state.alphaPage = &batch.texture.atlas->GetPage(batch.texture.glyphPage);
        if (batch.clipped) {
            // The clip rectangle's corners on the screen, as a scissor box.
            float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
            // All four corners are needed because the matrix may rotate the canvas. The box then
            // bounds the turned rectangle and lets through a little more than the rectangle
            // itself.
            for (const Vector2 corner :
                 {batch.clipRect.Min(), batch.clipRect.Max(), Vector2(batch.clipRect.XMin(), batch.clipRect.YMax()),
                  Vector2(batch.clipRect.XMax(), batch.clipRect.YMin())}) {
                const Vector4 clip = canvasToClip * Vector4(corner.x, corner.y, 0.0f, 1.0f);
                // A corner at or behind the camera cannot be divided by w. If all four are
                // skipped, the box stays inverted with a width of -2e9, which still fits an int;
                // much larger start values would not.
                if (clip.w <= 0.0f) continue;
                // Maps -1..1 to the viewport's pixels: a centre of 0 in a viewport at x 100 and
                // 800 wide gives 100 + 0.5 * 800 = 500.
                const float x = float(viewport.x) + (clip.x / clip.w + 1.0f) * 0.5f * float(viewport.width);
                const float y = float(viewport.y) + (clip.y / clip.w + 1.0f) * 0.5f * float(viewport.height);
                minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
            state.scissor = PixelRegion{int(std::lround(minX)), int(std::lround(minY)), int(std::lround(maxX - minX)),
                                        int(std::lround(maxY - minY))};
        }
        // Written as i + 2 rather than as a count minus 2, which would wrap round for an unsigned
        // count below 2.
        for (std::uint32_t i = batch.indexStart; i + 2 < batch.indexStart + batch.indexCount; i += 3) {
            RasterVertex corners[3];
            for (int k = 0; k < 3; ++k) {
                const UIVertex& v = list.vertices[list.indices[i + std::uint32_t(k)]];
                corners[k].clip = canvasToClip * Vector4(v.position, 1.0f);
                corners[k].color = Color(v.color);
                corners[k].uv = v.uv;
            }
            SoftwareRasterizer::DrawTriangle(target, state, corners[0], corners[1], corners[2]);
            ++stats.triangles;
        }
    }
}

const MipChain* NullRenderBackend::MipsFor(const Texture* texture)
{
    // The cast also gives null for a null texture, so callers may pass one without checking.
    const auto* image = dynamic_cast<const Texture2D*>(texture);
    if (!image || (image->GetWidth() <= 1 && image->GetHeight() <= 1)) return nullptr;
    CachedMips& cached = mipCache[image->GetId()];
    // Replacing the chain frees the old one, so a returned pointer is meant for the draw at hand
    // and not for keeping.
    if (!cached.mips || cached.mips->GetVersion() != image->GetVersion())
        cached.mips = std::make_unique<MipChain>(*image);
    cached.lastUsed = frame;
    return cached.mips.get();
}

std::vector<Color32> NullRenderBackend::ReadPixels(const RenderTexture* source, PixelRegion region)
{
    const int width = source ? source->GetWidth() : screenWidth;
    const int height = source ? source->GetHeight() : screenHeight;
    const std::vector<Color32>* pixels = source ? &source->EditCpuColor() : &screenColor;
    // The region is cut to the source, so the result may be smaller than asked for: x 90 and width
    // 20 on a source 100 wide give 10 columns. A negative width gives none, as the right edge
    // cannot fall below the left.
    const int x0 = std::clamp(region.x, 0, width), y0 = std::clamp(region.y, 0, height);
    const int x1 = std::clamp(region.x + region.width, x0, width),
              y1 = std::clamp(region.y + region.height, y0, height);
    std::vector<Color32> out;
    out.reserve(std::size_t(x1 - x0) * std::size_t(y1 - y0));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::size_t index = std::size_t(y) * std::size_t(width) + std::size_t(x);
            // A buffer not yet filled at its full size reads as transparent black.
            out.push_back(index < pixels->size() ? (*pixels)[index] : Color32(0, 0, 0, 0));
        }
    return out;
}

}  // namespace engine
