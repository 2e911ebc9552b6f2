/*
 * Makes a uniquely named folder, moves whole files in and out of it in binary, and deletes it at
 * the end.
 */
#include "tests/support/tempfolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

TempFolder::TempFolder() {
    std::string plantilla = (std::filesystem::temp_directory_path() / "teselora-XXXXXX").string();
    // mkdtemp writes the final name over the X's in plantilla itself.
    if (mkdtemp(plantilla.data()) == nullptr)
        throw std::runtime_error("cannot make a folder like " + plantilla + ": " + std::strerror(errno));
    path_ = plantilla;
}

TempFolder::~TempFolder() {
    // With ec a failed removal does not throw from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void TempFolder::write(const std::string& name, const std::string& bytes) const {
    std::ofstream(*this / name, std::ios::binary) << bytes;
}

std::string TempFolder::read(const std::string& name) const {
    std::ifstream in(*this / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
