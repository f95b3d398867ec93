// rastify_internal.h: the library call for the rastify program, which starts
// the framework itself (not installed).
#pragma once

#include <string>

#include "rastify.h"

namespace rastify {
namespace internal {

// ConvertFile in the framework the caller started, also where Quor::Init
// returned false (its font engine did not start), which ConvertFile would take
// for a framework not running.
Result ConvertFileInRunningFramework(const std::string &path, const std::string &name, const Options &options);

}  // namespace internal
}  // namespace rastify
