#pragma once

#include <string>

#include "commands/identify/identify_report.h"

// The report for people (aligned columns) and for scripts (JSON).
std::string RenderIdentifyText(const IdentifyReport& report);
std::string RenderIdentifyJson(const IdentifyReport& report);
