#pragma once
#include <string>
#include <string_view>
#include <vector>

// The walls between the source folders, as the #include lines of src/ must keep them. Paths
// are relative to src/ ("combat/Detail.cpp", "platform/ui/Text.h").
//
// Game folders, lowest first (a folder includes only lower ones; folders in braces stand side
// by side and include neither the other):
//   flow < cosmetics < combat < movement < weapons < {ui, garage} < scenes < app
// Engine modules (src/platform/), lowest first; the engine never includes game headers:
//   core < services < {physics, nav, render, audio} < input < ui < anim
// Third-party headers are included only inside the engine modules that wrap them, and so are
// our own headers that include one.
namespace walls {

// A third-party library and the engine modules that may include it (empty: every module).
struct Library {
    std::string_view name;
    std::vector<std::string_view> headerPrefixes;
    std::vector<std::string_view> modules;
    // Our headers may hand its types on (the engine's vector maths is GLM's).
    bool passesThrough = false;
};

// The folder of a path as the walls see it: "combat", "platform/ui"; "" for a path whose first
// part is none of ours (a third-party header).
std::string FolderOf(std::string_view path);

// Reads an #include line; false when the line is none (or one in a line comment).
bool ParseInclude(std::string_view line, std::string& header, bool& quoted);

// The library a header outside our folders belongs to; nullptr for the standard library and the
// system's own headers (and for a header no one has listed).
const Library* LibraryOf(std::string_view header);

// What is wrong with `file` including `header` ("" when it keeps the walls).
std::string Fault(std::string_view file, std::string_view header, bool quoted);

// What is wrong with `file` including our header `header`, which itself includes `library`.
std::string WrapperFault(std::string_view file, std::string_view header, const Library& library);

}  // namespace walls
