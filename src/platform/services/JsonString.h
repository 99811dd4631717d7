#pragma once
#include <string>
#include <string_view>

namespace engine {

// Writes JSON string literals. Any bytes are accepted: quotes, backslashes and control
// characters are escaped, and bytes that are not valid UTF-8 become U+FFFD, so the output
// is always valid JSON.
class JsonString {
public:
    static void Append(std::string& out, std::string_view text);
};

}  // namespace engine
