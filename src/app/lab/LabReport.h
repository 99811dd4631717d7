#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/lab/Career.h"

namespace app {

// What a lab run found, as lab.json (every match of every career), lab.html (the charts, one
// self-contained page) and a short table for the terminal.
class LabReport {
public:
    static std::string Json(uint32_t seed, const std::vector<CareerResult>& careers);
    static std::string Html(uint32_t seed, const std::vector<CareerResult>& careers);
    static std::string Table(const std::vector<CareerResult>& careers);
};

}  // namespace app
