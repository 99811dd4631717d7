#pragma once
#include <iosfwd>

#include "platform/core/Log.h"

namespace app {

// Prints the engine log to a stream while alive: messages verbatim, warnings and errors
// marked, debug lines only when asked for.
class LogPrinter {
public:
    LogPrinter(std::ostream& out, bool verbose);
    ~LogPrinter();
    LogPrinter(const LogPrinter&) = delete;
    LogPrinter& operator=(const LogPrinter&) = delete;

private:
    int sinkId_;
};

}  // namespace app
