/*
 * Defines the function pointers from the header's list, all null at first, along with two pieces
 * of state: a context counter and an alive flag. Both change only once Load has found every
 * pointer.
 */
#include "platform/render/GlFunctions.h"

namespace engine::gl {

#define BLOCKWRECK_GL_DEFINE(type, name) type name = nullptr;
BLOCKWRECK_GL_FUNCTIONS(BLOCKWRECK_GL_DEFINE)
#undef BLOCKWRECK_GL_DEFINE

namespace {
unsigned g_generation = 0;
bool g_alive = false;
}  // namespace

bool Load(ProcLoader loader, const char** missing) {
#define BLOCKWRECK_GL_LOAD(type, name)                                  \
    name = reinterpret_cast<type>(loader("gl" #name));                  \
    if (!name) {                                                        \
        *missing = "gl" #name;                                          \
        return false;                                                   \
    }
    // Returning at the first null leaves the earlier pointers overwritten, but the generation and
    // alive flag stay as they were.
    BLOCKWRECK_GL_FUNCTIONS(BLOCKWRECK_GL_LOAD)
#undef BLOCKWRECK_GL_LOAD
    ++g_generation;
    g_alive = true;
    return true;
}

unsigned ContextGeneration() { return g_generation; }
bool ContextAlive() { return g_alive; }
void MarkContextLost() { g_alive = false; }

}  // namespace engine::gl
