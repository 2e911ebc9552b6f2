// The program's resources (sounds, cursors, pictures, help), built into the binary from
// assets/: a file assets/<folder>/<name> is the resource ":/<folder>/<name>".
// Names are matched without regard to letter case.
#pragma once

#include <string>

#include "platform/raster/surface.h"

// The raw bytes of resource `number` of `type`; empty when there is none.
// Type "TSL_SOUND" is the WAVE file ":/sounds/<number>.wav".
std::string LoadResData(int number, const std::string& type);

// The picture ":/pictures/<name>.bmp" or ":/pictures/<name>.png", decoded.
bool LoadResPicture(const std::string& name, Picture& out);

// The bytes of the resource at `qrcPath` (":/cursors/manoindice.cur"); false when missing.
bool ResourceBytes(const std::string& qrcPath, std::string& out);
