// The text of a run-time error number, for the tool's messages.
#pragma once

#include <string>

std::string DescribeError(int error);  // "error 53 (File not found)"
