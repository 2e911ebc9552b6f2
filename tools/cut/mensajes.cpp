// Apart from main.cpp: the error numbers are declared both here and by the picture header.
#include "tools/cut/mensajes.h"

#include "platform/system/errors.h"

std::string DescribeError(int error) { return "error " + std::to_string(error) + " (" + ErrorDescription(error) + ")"; }
