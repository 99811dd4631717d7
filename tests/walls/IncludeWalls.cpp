/*
 * Judges from two paths alone whether a file may include a header, and answers with a sentence
 * about the fault or an empty string. ParseInclude takes the line apart and FolderOf reduces a
 * path to its folder. Fault then compares the ranks of both folders or, for a foreign header,
 * looks up the library and the modules that may use it. WrapperFault applies the library rule to
 * one of our headers, which the caller must have found to include that library. Ranks and printed
 * orders are separate constants, so a new folder has to go into both.
 */
#include "walls/IncludeWalls.h"

#include <array>
#include <optional>

namespace walls {
namespace {

// The array sizes below must match their rows: a spare entry would have an empty folder and rank
// 0, and RankOf would then find a rank for "".
struct Layer {
    std::string_view folder;
    int rank;
};

// Equal ranks stand side by side.
constexpr std::array<Layer, 9> kGameLayers{{{"flow", 0},
                                            {"cosmetics", 1},
                                            {"combat", 2},
                                            {"movement", 3},
                                            {"weapons", 4},
                                            {"ui", 5},
                                            {"garage", 5},
                                            {"scenes", 6},
                                            {"app", 7}}};
// Names stand without "platform/", which RankOf strips first. "ui" is in both tables, but ranks of
// different tables are not compared with each other.
constexpr std::array<Layer, 9> kEngineLayers{{{"core", 0},
                                              {"services", 1},
                                              {"physics", 2},
                                              {"nav", 2},
                                              {"render", 2},
                                              {"audio", 2},
                                              {"input", 3},
                                              {"ui", 4},
                                              {"anim", 5}}};
constexpr std::string_view kGameOrder = "flow < cosmetics < combat < movement < weapons < {ui, garage} < scenes < app";
constexpr std::string_view kEngineOrder = "core < services < {physics, nav, render, audio} < input < ui < anim";
constexpr std::string_view kEngine = "platform/";

// The static list is built on the first call and lives until the program ends, so LibraryOf can
// hand out pointers into it.
const std::vector<Library>& Libraries() {
    static const std::vector<Library> libraries{
        {"Bullet", {"btBullet", "BulletCollision/", "BulletDynamics/", "LinearMath/"}, {"physics"}},
        {"Recast/Detour", {"Recast", "Detour", "recastnavigation/"}, {"nav"}},
        {"SDL", {"SDL.h", "SDL_", "SDL2/"}, {"render", "input", "audio"}},
        {"OpenGL", {"GL/", "GLES3/"}, {"render"}},
        // The browser build's runtime: the main loop and the browser's storage.
        {"Emscripten", {"emscripten"}, {"core", "services"}},
        {"SQLite", {"sqlite3"}, {"services"}},
        {"stb", {"stb/"}, {"ui"}},
        // The engine's maths vocabulary: game code reaches it through platform/core/Math.h.
        {"GLM", {"glm/"}, {}, true},
    };
    return libraries;
}

// The C and POSIX headers the program may use anywhere; the C++ standard library's have no
// extension.
constexpr std::array<std::string_view, 4> kSystemPrefixes{"unistd.h", "fcntl.h", "cxxabi.h", "sys/"};

// substr cuts the length to what is there, so a string shorter than the prefix compares unequal.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Gives no rank for a folder in neither table, which Fault reports as a missing layer. That
// includes "" and a bare "platform/".
std::optional<int> RankOf(std::string_view folder) {
    if (StartsWith(folder, kEngine)) {
        folder.remove_prefix(kEngine.size());
        for (const Layer& l : kEngineLayers) {
            if (l.folder == folder) return l.rank;
        }
        return std::nullopt;
    }
    for (const Layer& l : kGameLayers) {
        if (l.folder == folder) return l.rank;
    }
    return std::nullopt;
}

bool IsEngine(std::string_view folder) { return StartsWith(folder, kEngine); }

std::string_view FirstPart(std::string_view path) { return path.substr(0, path.find('/')); }

// Ours: the first part of the path is a game folder or the engine.
bool IsOurs(std::string_view path) {
    const std::string_view first = FirstPart(path);
    // Without a slash FirstPart returns the whole path. Such a header has no folder, so
    // "Helpers.h" is not ours.
    if (first.size() == path.size()) return false;
    // Holds for unlisted modules too, so that "platform/net/Socket.h" is reported as having no
    // layer and not as a foreign header.
    if (first == "platform") return true;
    for (const Layer& l : kGameLayers) {
        if (l.folder == first) return true;
    }
    return false;
}

std::string ModuleList(const Library& library) {
    if (library.modules.empty()) return "platform/";
    std::string out;
    for (const std::string_view m : library.modules) {
        if (!out.empty()) out += ", ";
        out += std::string(kEngine) + std::string(m);
    }
    return out;
}

bool MayUse(std::string_view fileFolder, const Library& library) {
    // Comes before the test for an empty module list, because that list opens a library to every
    // engine module but not to game folders.
    if (!IsEngine(fileFolder)) return false;
    if (library.modules.empty()) return true;
    const std::string_view module = fileFolder.substr(kEngine.size());
    for (const std::string_view m : library.modules) {
        if (m == module) return true;
    }
    return false;
}

// Expects both ranks from the same table and toRank no lower than fromRank; Fault has sorted out
// the other cases before it calls.
std::string OrderFault(std::string_view from, std::string_view to, int fromRank, int toRank) {
    const bool engine = IsEngine(from);
    const std::string order(engine ? kEngineOrder : kGameOrder);
    const std::string a(from), b(to);
    if (fromRank == toRank) {
        return a + " and " + b + " stand side by side and include neither the other (" + order + ")";
    }
    const std::string way = engine ? "an event the world or the lower module owns"
                                   : "an event or an interface the lower folder declares, wired in scenes/";
    return b + " is above " + a + ": a folder includes only lower ones (" + order + "); reach up through " + way;
}

}  // namespace

// "scenes/arena/ArenaScene.cpp" gives "scenes", since deeper game folders share the rank of the
// first. "platform/ui/Text.h" gives "platform/ui", and a file directly in platform/ gives
// "platform/".
std::string FolderOf(std::string_view path) {
    if (!IsOurs(path)) return "";
    const std::string_view first = FirstPart(path);
    if (first != "platform") return std::string(first);
    const std::string_view rest = path.substr(kEngine.size());
    const size_t slash = rest.find('/');
    if (slash == std::string_view::npos) return std::string(kEngine);
    return std::string(kEngine) + std::string(rest.substr(0, slash));
}

// Blanks may stand before and after the '#'. On failure header is left as it was, but quoted may
// already have been set.
bool ParseInclude(std::string_view line, std::string& header, bool& quoted) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string_view::npos || line[i] != '#') return false;
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string_view::npos || line.substr(i, 7) != "include") return false;
    i = line.find_first_not_of(" \t", i + 7);
    // Also turns away longer words such as include_next and includes that name a macro, as neither
    // goes on with a quote or bracket.
    if (i == std::string_view::npos || (line[i] != '"' && line[i] != '<')) return false;
    quoted = line[i] == '"';
    // The search stops at the matching mark, so a comment behind the header does no harm.
    const size_t end = line.find(quoted ? '"' : '>', i + 1);
    if (end == std::string_view::npos) return false;
    header.assign(line.substr(i + 1, end - i - 1));
    return true;
}

const Library* LibraryOf(std::string_view header) {
    for (const Library& library : Libraries()) {
        for (const std::string_view prefix : library.headerPrefixes) {
            if (StartsWith(header, prefix)) return &library;
        }
    }
    return nullptr;
}

std::string Fault(std::string_view file, std::string_view header, bool quoted) {
    const std::string from = FolderOf(file);
    const std::optional<int> fromRank = RankOf(from);
    if (!fromRank) {
        return (from.empty() ? std::string(FirstPart(file)) : from) + " is in no layer: give it its place in the order";
    }
    const std::string h(header);
    const std::string written = quoted ? "\"" + h + "\"" : "<" + h + ">";
    if (IsOurs(header)) {
        const std::string to = FolderOf(header);
        const std::optional<int> toRank = RankOf(to);
        if (!toRank) return to + " is in no layer: give it its place in the order";
        // Must come before the ranks are compared: a folder has the same rank as itself and would
        // be reported as standing beside itself.
        if (to == from) return "";
        if (IsEngine(from) && !IsEngine(to)) {
            return "the engine includes the game header " + h + ": platform/ never includes game code";
        }
        // The engine including game code has returned above, so a mixed pair here is a game file
        // using the engine, which is allowed at any rank.
        if (IsEngine(from) != IsEngine(to) || *toRank < *fromRank) return "";
        return OrderFault(from, to, *fromRank, *toRank);
    }
    if (const Library* library = LibraryOf(header)) {
        if (MayUse(from, *library)) return "";
        return written + " is " + std::string(library->name) + ", which only " + ModuleList(*library) + " may include";
    }
    // A bracketed name without a dot passes as a standard header, so <cmath> does and <math.h>
    // does not. Libraries are looked up first, so their headers do not get this far.
    if (!quoted && header.find('.') == std::string_view::npos) return "";
    for (const std::string_view prefix : kSystemPrefixes) {
        if (!quoted && StartsWith(header, prefix)) return "";
    }
    return written + " is neither ours, the standard library's nor a library an engine module wraps";
}

// Does not look at passesThrough, so the caller must leave such libraries out. For OpenGL in
// platform/render/GlFunctions.h, a file in platform/render passes by its folder, while one in
// platform/ui is refused.
std::string WrapperFault(std::string_view file, std::string_view header, const Library& library) {
    const std::string from = FolderOf(file);
    if (from == FolderOf(header) || MayUse(from, library)) return "";
    return std::string(header) + " includes " + std::string(library.name) + ", which only " + ModuleList(library) +
           " may include";
}

}  // namespace walls
