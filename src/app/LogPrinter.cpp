/*
 * Ties a log sink to an object's lifetime: the constructor registers it, the destructor removes it
 * by id.
 */
#include "app/LogPrinter.h"

#include <ostream>

namespace app {

// The sink holds `out` by reference, so the stream must outlive this object.
LogPrinter::LogPrinter(std::ostream& out, engine::LogLevel minimum)
    : sinkId_(engine::Log::AddSink(minimum,
                                   [&out](engine::LogLevel level, std::string_view message) {
                                       if (level >= engine::LogLevel::Warning)
                                           out << engine::Log::LevelName(level) << ": ";
                                       out << message << '\n';
                                   })) {}

LogPrinter::~LogPrinter() { engine::Log::RemoveSink(sinkId_); }

}  // namespace app
