// The drawing state a window and a picture box keep from their design, so that Unload can
// put their surface back as the constructor left it.
#pragma once

#include <memory>

#include "platform/raster/surface.h"

// Save fills every field; Restore gives them back to the surface.
struct SurfaceState {
    std::shared_ptr<const Picture> picture;  // the backdrop that Cls restores
    Color backColor;
    Color foreColor;
    Color fillColor;
    int fillStyle;
    int drawMode;
    int drawWidth;
    Font font;
    bool autoRedraw;

    void Save(const Surface& s) {
        *this = {s.SharedPicture(), s.BackColor(), s.ForeColor, s.FillColor, s.FillStyle,
                 s.DrawMode,        s.DrawWidth,   s.font,      s.AutoRedraw};
    }
    // Clears to the colour and draws the picture again; the pen goes back to (0, 0) and the
    // clip region goes.
    void Restore(Surface& s) const {
        s.SetBackColor(backColor);
        s.SetPicture(picture, false);
        s.ForeColor = foreColor;
        s.FillColor = fillColor;
        s.FillStyle = fillStyle;
        s.DrawMode = drawMode;
        s.DrawWidth = drawWidth;
        s.font = font;
        s.AutoRedraw = autoRedraw;
        s.CurrentX = s.CurrentY = 0;
        s.SelectClipRgn(nullptr);
    }
};
