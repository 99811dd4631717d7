#pragma once
#include <iosfwd>

#include "platform/core/Log.h"

namespace app {

// Prints the engine log to a stream while alive: messages at `minimum` or above verbatim,
// warnings and errors marked.
class LogPrinter {
public:
    LogPrinter(std::ostream& out, engine::LogLevel minimum);
    ~LogPrinter();
    LogPrinter(const LogPrinter&) = delete;
    LogPrinter& operator=(const LogPrinter&) = delete;

private:
    int sinkId_;
};

}  // namespace app
