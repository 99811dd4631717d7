/*
 * Tests the include rules on written examples and then on the real source tree. The examples go
 * through ParseInclude and Fault just as the tree's lines do, so they also pin the wording that a
 * failing scan prints. The scan works in passes: it collects the includes of all files, notes
 * which files include a library themselves, and then judges each include directly and through such
 * a header. A change under src/ that crosses a wall therefore fails here, without any change to
 * the tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "walls/IncludeWalls.h"

namespace {

namespace fs = std::filesystem;

// The files need not exist, since the rules look at the text of the paths and open nothing.
struct Case {
    const char* file;
    const char* line;
    // A piece of the fault, or "" when the include keeps the walls.
    const char* fault;
};

// For combat/Detail.cpp with weapons/DetectObject.h the ranks are 2 and 4, so the fault begins
// with "weapons is above combat". The expected pieces follow the messages word for word and must
// change with them.
TEST(IncludeWalls, TheRuleJudgesEachKindOfInclude) {
    const Case cases[] = {
        // Game folders.
        {"weapons/Weapon.cpp", "#include \"combat/DetectObject.h\"", ""},
        {"combat/Detail.cpp", "#include \"combat/ParentCalculater.h\"", ""},
        {"combat/Detail.cpp", "#include \"weapons/DetectObject.h\"", "weapons is above combat"},
        {"flow/GameManager.cpp", "#include \"ui/Standings.h\"", "ui is above flow"},
        {"movement/BothMovingV2.cpp", "#include \"combat/ParentCalculater.h\"", ""},
        {"combat/ParentCalculater.cpp", "#include \"movement/BothMoving.h\"", "movement is above combat"},
        {"ui/Standings.cpp", "#include \"garage/BuyButton.h\"", "ui and garage stand side by side"},
        {"scenes/arena/ArenaScene.cpp", "#include \"app/GameRunner.h\"", "app is above scenes"},
        {"app/main.cpp", "#include \"scenes/BuildList.h\"", ""},
        {"cosmetics/Skin.h", "#include \"platform/render/Material.h\"", ""},
        // The engine.
        {"platform/render/RenderSystem.cpp", "#include \"combat/Detail.h\"", "the engine includes the game header"},
        {"platform/ui/UiSystem.cpp", "#include \"platform/input/InputSystem.h\"", ""},
        {"platform/input/PointerRelay.h", "#include \"platform/ui/PointerHandler.h\"", "platform/ui is above platform/input"},
        {"platform/render/RenderSystem.cpp", "#include \"platform/physics/CarController.h\"",
         "platform/render and platform/physics stand side by side"},
        {"platform/ui/Text.h", "#include \"platform/ui/Font.h\"", ""},
        {"net/Client.cpp", "#include <vector>", "net is in no layer"},
        {"platform/net/Socket.cpp", "#include \"platform/core/Log.h\"", "platform/net is in no layer"},
        {"combat/Detail.cpp", "#include \"platform/net/Socket.h\"", "platform/net is in no layer"},
        // Third-party headers.
        {"platform/physics/Collider.cpp", "#include <btBulletDynamicsCommon.h>", ""},
        {"combat/Detail.cpp", "#include <btBulletDynamicsCommon.h>", "Bullet, which only platform/physics"},
        {"platform/render/Mesh.cpp", "#include <LinearMath/btTransform.h>", "Bullet"},
        {"platform/nav/NavCrowd.cpp", "#include \"DetourCrowd.h\"", ""},
        {"platform/physics/Ray.cpp", "#include \"Recast.h\"", "Recast/Detour, which only platform/nav"},
        {"movement/BothMovingV2.cpp", "#include <recastnavigation/DetourCrowd.h>", "Recast/Detour"},
        {"platform/input/SdlInputSource.cpp", "#include <SDL.h>", ""},
        {"platform/audio/SdlAudioOutput.cpp", "#include <SDL2/SDL.h>", ""},
        {"platform/ui/Font.cpp", "#include <SDL2/SDL.h>", "SDL, which only platform/render, platform/input, platform/audio"},
        {"platform/render/GlFunctions.h", "#include <GL/glcorearb.h>", ""},
        {"platform/ui/UiSystem.cpp", "#include <GL/gl.h>", "OpenGL, which only platform/render"},
        {"platform/render/GlFunctions.h", "#include <GLES3/gl3.h>", ""},
        {"platform/core/MainLoop.cpp", "#include <emscripten.h>", ""},
        {"ui/HUDPanel.cpp", "#include <emscripten/html5.h>", "Emscripten, which only platform/core, platform/services"},
        {"platform/services/PrefsDatabase.cpp", "#include <sqlite3.h>", ""},
        {"flow/FileManager.cpp", "#include <sqlite3.h>", "SQLite, which only platform/services"},
        {"platform/ui/Font.cpp", "#include <stb/stb_truetype.h>", ""},
        {"platform/core/Math.h", "#include <glm/glm.hpp>", ""},
        {"combat/Detail.cpp", "#include <glm/glm.hpp>", "GLM, which only platform/ may include"},
        // The standard library, the system and anything else.
        {"combat/Detail.cpp", "#include <vector>", ""},
        {"app/MonkeyRun.cpp", "#include <sys/resource.h>", ""},
        {"platform/services/DiskSync.cpp", "#include <unistd.h>", ""},
        {"app/ReportFile.cpp", "#include <png.h>", "neither ours"},
        {"scenes/TipScene.cpp", "#include \"Helpers.h\"", "neither ours"},
        // Line forms.
        {"combat/Detail.cpp", "  #  include \"weapons/DetectObject.h\"  // for the zones", "weapons is above combat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.line);
        std::string header;
        bool quoted = false;
        // A line that does not parse ends the whole test, whereas a wrong verdict below is noted
        // and the remaining cases still run.
        ASSERT_TRUE(walls::ParseInclude(c.line, header, quoted));
        const std::string fault = walls::Fault(c.file, header, quoted);
        // The empty case needs its own comparison: searching for "" succeeds in every string and
        // would let any fault through.
        if (*c.fault == '\0') {
            EXPECT_EQ(fault, "");
        } else {
            EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
        }
    }
}

TEST(IncludeWalls, OnlyIncludeLinesAreRead) {
    std::string header;
    bool quoted = false;
    // Each line fails at a different point: no '#' in front, another directive, the wrong word
    // after '#', no header, no closing quote, and no '#' at all.
    for (const char* line : {"// #include \"weapons/Weapon.h\"", "#pragma once", "#define include", "#include",
                             "#include \"unclosed.h", "int include = 0;"}) {
        EXPECT_FALSE(walls::ParseInclude(line, header, quoted)) << line;
    }
    // The unclosed line above left quoted true, so the last check shows that a successful parse
    // sets it afresh.
    ASSERT_TRUE(walls::ParseInclude("#include <vector>", header, quoted));
    EXPECT_EQ(header, "vector");
    EXPECT_FALSE(quoted);
}

TEST(IncludeWalls, OurHeadersThatWrapALibraryStayInsideItsModules) {
    const walls::Library* gl = walls::LibraryOf("GL/glcorearb.h");
    ASSERT_NE(gl, nullptr);
    // The header's own folder may use it. The next two calls come from another engine module and
    // from a game folder, and both are refused.
    EXPECT_EQ(walls::WrapperFault("platform/render/Texture.cpp", "platform/render/GlFunctions.h", *gl), "");
    EXPECT_NE(walls::WrapperFault("platform/ui/UiSystem.cpp", "platform/render/GlFunctions.h", *gl).find("OpenGL"),
              std::string::npos);
    EXPECT_NE(walls::WrapperFault("ui/HUDPanel.cpp", "platform/render/GlFunctions.h", *gl), "");
    EXPECT_EQ(walls::LibraryOf("vector"), nullptr);
}

// One include found in the tree. The file is relative to src/ with forward slashes, the form that
// FolderOf splits and that our own includes are written in.
struct SourceInclude {
    std::string file;
    int line;
    std::string header;
    bool quoted;
};

// Every #include line of src/ keeps the walls. A fault names the file and line.
TEST(IncludeWalls, TheSourceTreeKeepsTheWalls) {
    // The build has to define this macro as the path of src/.
    const fs::path src = BLOCKWRECK_SOURCE_DIR;
    ASSERT_TRUE(fs::is_directory(src)) << src;
    std::vector<SourceInclude> includes;
    size_t files = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(src)) {
        const fs::path& path = entry.path();
        // Just .h and .cpp files are read; directories and files with other extensions are passed
        // over.
        if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp")) continue;
        ++files;
        // generic_string gives forward slashes on each platform. Backslashes would keep FolderOf
        // from finding a folder and the wrapper lookup from matching.
        const std::string file = path.lexically_relative(src).generic_string();
        std::ifstream in(path);
        std::string text, header;
        bool quoted = false;
        for (int line = 1; std::getline(in, text); ++line) {
            if (walls::ParseInclude(text, header, quoted)) includes.push_back({file, line, header, quoted});
        }
    }
    // A tree without a single source file would otherwise pass, as it has no faults either.
    ASSERT_GT(files, 0u);

    // Our headers that include a library themselves carry it to whoever includes them.
    std::map<std::string, const walls::Library*> wrappers;
    // A pass of its own, because directories are walked in no fixed order and a file may be read
    // before the header it includes.
    for (const SourceInclude& i : includes) {
        if (walls::FolderOf(i.header).empty()) {
            const walls::Library* library = walls::LibraryOf(i.header);
            // GLM is left out here by its passesThrough flag. Otherwise each game file that
            // includes platform/core/Math.h would be refused for the maths types it is meant to
            // get there.
            if (library && !library->passesThrough) wrappers[i.file] = library;
        }
    }
    std::vector<std::string> faults;
    for (const SourceInclude& i : includes) {
        std::string fault = walls::Fault(i.file, i.header, i.quoted);
        // The header as written is the same text as the path of the file it names, so it serves as
        // the key. A direct fault takes precedence, which keeps it to one message per include.
        if (const auto w = wrappers.find(i.header); fault.empty() && w != wrappers.end()) {
            fault = walls::WrapperFault(i.file, i.header, *w->second);
        }
        if (!fault.empty()) faults.push_back("src/" + i.file + ":" + std::to_string(i.line) + ": " + fault);
    }
    // Joins the faults into one message, so that a single run lists each offending line and not
    // just the first.
    std::string report;
    for (const std::string& f : faults) report += f + "\n";
    EXPECT_TRUE(faults.empty()) << report;
}

}  // namespace
