// Apart from main.cpp: the error numbers are declared both here and by the picture header.
#include "tools/cut/mensajes.h"

#include "platform/system/errors.h"

std::string DescribeError(int error) {
    constexpr int ERR_INVALID_PICTURE = 481;  // the picture loader's own number
    const std::string texto = error == ERR_INVALID_PICTURE ? "Invalid picture" : ErrorDescription(error);
    return "error " + std::to_string(error) + " (" + texto + ")";
}
