/*
 * Collects quads as CPU vertices and turns each run that shares a texture into one indexed draw
 * call. Begin resets the batch, Draw builds four corners for DrawQuad, and DrawQuad flushes when
 * the texture changes or the buffer is full; End flushes the rest. Flush counts the draw call
 * first and touches GL only if a context is alive, the world's drawing is not held and the
 * programs built. GL objects are made lazily on the first real flush and remade when the context
 * generation changes.
 */
#include "platform/render/SpriteBatch.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/WorldLocal.h"
#include "platform/render/GlFunctions.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/Texture.h"

namespace engine {
namespace {

// Ties three sizes together: the vertex buffer, the prebuilt index buffer and DrawQuad's flush
// threshold. Raising the threshold alone would make draws read past the indices.
constexpr size_t kMaxQuadsPerDraw = 4096;

// Attribute locations 0, 1 and 2 must match those set in Prepare. The tint is premultiplied here
// to suit premultiplied texels: white at alpha 0.5 becomes (0.5, 0.5, 0.5, 0.5).
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = vec4(aColor.rgb * aColor.a, aColor.a);
    gl_Position = uProjection * vec4(aPosition, 1.0);
}
)";

const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// Plain panels and bars are most of the UI's pixels: without a texture lookup they cost a
// software renderer a good deal less.
const char* kFlatFragmentShader = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace

// GL objects of one context. Rebuilt when the batch is used under another context.
struct SpriteBatch::GpuState {
    // Generation of the context that the names below belong to; they mean nothing under another
    // one.
    unsigned context = 0;
    bool ready = false;
    struct Program {
        std::unique_ptr<ShaderProgram> shader;
        int projectionLocation = -1;
    };
    Program textured, flat;
    GLuint vao = 0, vbo = 0, ibo = 0;

    // Both programs share the vertex shader, so each has its own uProjection location to look up.
    static bool Build(Program& program, const char* fragment) {
        program.shader = std::make_unique<ShaderProgram>();
        std::string error;
        if (!program.shader->Build(kVertexShader, fragment, error)) {
            Log::Error("SpriteBatch: shader failed: " + error);
            return false;
        }
        program.projectionLocation = program.shader->Location("uProjection");
        return true;
    }

    // Called on every real flush, but does work only when the context generation differs from the
    // stored one. Old GL names are simply overwritten, since they belonged to the former context.
    bool Prepare() {
        const unsigned current = gl::ContextGeneration();
        if (current == context) return ready;
        // A context that failed to build the program stays failed; retrying every frame
        // would only repeat the error.
        context = current;
        // Cleared before building, so a failure after an earlier success is remembered as a
        // failure.
        ready = false;
        if (!Build(textured, kFragmentShader) || !Build(flat, kFlatFragmentShader)) return false;
        textured.shader->Use();
        // A sampler uniform keeps its value in the program, so unit 0 is set once here and matches
        // GL_TEXTURE0 in Flush.
        ShaderProgram::Set(textured.shader->Location("uTexture"), 0);

        gl::GenVertexArrays(1, &vao);
        gl::BindVertexArray(vao);
        gl::GenBuffers(1, &vbo);
        gl::BindBuffer(GL_ARRAY_BUFFER, vbo);
        gl::BufferData(GL_ARRAY_BUFFER, kMaxQuadsPerDraw * 4 * sizeof(SpriteVertex), nullptr, GL_STREAM_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(SpriteVertex));
        gl::EnableVertexAttribArray(0);
        // The attribute pointers capture the bound vbo in the vertex array, so the buffer has to
        // be bound before these calls.
        gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                               reinterpret_cast<void*>(offsetof(SpriteVertex, position)));
        gl::EnableVertexAttribArray(1);
        gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
        gl::EnableVertexAttribArray(2);
        // GL_TRUE maps each colour byte from 0..255 to 0..1 for the shader.
        gl::VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                               reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
        std::vector<GLuint> indices(kMaxQuadsPerDraw * 6);
        for (GLuint q = 0; q < kMaxQuadsPerDraw; ++q) {
            const GLuint base = q * 4;
            // Two triangles share the diagonal from corner 0 to corner 2, so corners must run
            // around the quad's edge. Quad 1 gets 4, 5, 6 and 4, 6, 7.
            const GLuint quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
            std::copy(quad, quad + 6, indices.begin() + q * 6);
        }
        gl::GenBuffers(1, &ibo);
        // The element buffer binding is stored in the bound vertex array, which is why Flush binds
        // only the vao to get its indices.
        gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                      indices.data(), GL_STATIC_DRAW);
        gl::BindVertexArray(0);
        ready = true;
        return true;
    }

    void Release() {
        // Names are deleted only under the context that made them; in another context the same
        // numbers could name other objects.
        if (!ready || !gl::ContextAlive() || gl::ContextGeneration() != context) return;
        gl::DeleteBuffers(1, &vbo);
        gl::DeleteBuffers(1, &ibo);
        gl::DeleteVertexArrays(1, &vao);
        textured.shader.reset();
        flat.shader.reset();
        ready = false;
    }
};

SpriteBatch::SpriteBatch() : gpu_(std::make_unique<GpuState>()) {
    vertices_.reserve(1024);
}

// Defined here because GpuState is incomplete in the header, where unique_ptr could not destroy
// it.
SpriteBatch::~SpriteBatch() { gpu_->Release(); }

namespace {
// Each world holds its own drawing: a kill-cam's world follows the match unseen while the
// match's world draws.
WorldLocal<bool> g_held;
}  // namespace

bool SpriteBatch::HasGlContext() { return gl::ContextAlive() && !*g_held; }

void SpriteBatch::HoldDrawing(World& world, bool held) { g_held.Of(&world) = held; }

uint32_t SpriteBatch::PackColor(Color c) {
    // Clamps, then rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and anything above 1 gives 255.
    auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    // Memory order r, g, b, a on little-endian machines, as the vertex layout reads it.
    return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

void SpriteBatch::Begin(const Matrix4& projection, bool depthTest) {
    projection_ = projection;
    depthTest_ = depthTest;
    active_ = true;
    texture_ = nullptr;
    // Quads left from a batch that was not ended are discarded, not drawn.
    vertices_.clear();
    drawCalls_ = 0;
    quadCount_ = 0;
}

// Keeps only the texture's address, so the texture must outlive the flush that draws these quads.
// Calls outside Begin and End are ignored and not counted.
void SpriteBatch::DrawQuad(const Texture& texture, const SpriteVertex (&corners)[4]) {
    if (!active_) return;
    // Flushes before adding, so a run of 5000 quads with one texture becomes draws of 4096 and
    // 904. The first quad after Begin also gets here, but Flush returns at once on an empty batch.
    if (texture_ != &texture || vertices_.size() >= kMaxQuadsPerDraw * 4) Flush();
    texture_ = &texture;
    vertices_.insert(vertices_.end(), corners, corners + 4);
    ++quadCount_;
}

void SpriteBatch::Draw(const Texture& texture, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax,
                       Color tint, const Matrix4* transform) {
    const uint32_t color = PackColor(tint);
    const Vector2 points[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
    const Vector2 uvs[4] = {{uvMin.x, uvMin.y}, {uvMax.x, uvMin.y}, {uvMax.x, uvMax.y}, {uvMin.x, uvMax.y}};
    SpriteVertex corners[4];
    for (int i = 0; i < 4; ++i) {
        Vector3 p(points[i], 0.0f);
        // The transformed w is dropped without a divide, so the transform should be affine.
        if (transform) p = Vector3(*transform * Vector4(p, 1.0f));
        corners[i] = {p, uvs[i], color};
    }
    DrawQuad(texture, corners);
}

void SpriteBatch::End() {
    Flush();
    active_ = false;
}

void SpriteBatch::Flush() {
    if (vertices_.empty() || !texture_) return;
    // Counted before the context check, so headless and held runs report the same number.
    ++drawCalls_;
    if (HasGlContext() && gpu_->Prepare()) {
        gl::Enable(GL_BLEND);
        // Source colour is already multiplied by alpha, so it is added whole; GL_SRC_ALPHA would
        // apply alpha twice.
        gl::BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        gl::Disable(GL_CULL_FACE);
        if (depthTest_) gl::Enable(GL_DEPTH_TEST); else gl::Disable(GL_DEPTH_TEST);
        gl::DepthMask(GL_FALSE);

        // Compared by address: only the shared White() texture selects the program without a
        // lookup.
        const GpuState::Program& program = texture_ == &Texture::White() ? gpu_->flat : gpu_->textured;
        program.shader->Use();
        ShaderProgram::Set(program.projectionLocation, projection_);
        gl::ActiveTexture(GL_TEXTURE0);
        texture_->Bind();
        gl::BindVertexArray(gpu_->vao);
        // The array buffer binding is not part of the vertex array, so it is bound again before
        // the upload.
        gl::BindBuffer(GL_ARRAY_BUFFER, gpu_->vbo);
        gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(SpriteVertex)),
                      vertices_.data(), GL_STREAM_DRAW);
        // Six indices per four vertices: 3 quads hold 12 vertices and draw 18 indices.
        gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / 4 * 6), GL_UNSIGNED_INT, nullptr);
        gl::BindVertexArray(0);

        // The renderer sets its own state before each of its passes; leave GL's defaults.
        gl::DepthMask(GL_TRUE);
        gl::Disable(GL_BLEND);
    }
    vertices_.clear();
}

}  // namespace engine
