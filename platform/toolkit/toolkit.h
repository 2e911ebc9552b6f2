// The window toolkit in one include: windows, controls, file lists, help and the fonts.
//
//     #include "platform/toolkit/toolkit.h"
//     class careta : public Form { PictureBox Pic_Careta{*this}; ... };
#pragma once

#include "platform/toolkit/control.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/filelists.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/help.h"
#include "platform/toolkit/text.h"
