// Previews: every picture enlarged, the buttons raised and pressed as the game draws them,
// and the notebook widened as its window does.
#include "tools/make-assets/previews.h"

#include <algorithm>

#include "tools/make-assets/artwork.h"
#include "tools/make-assets/pictures.h"
#include "tools/make-assets/textfont.h"

namespace assetgen {
namespace {

// A button as the game draws it: silver, the picture at the offset, and when pressed the
// shadow filled silver from each point of its table (4-connected, exact colour).
Image Button(int k, bool pressed) {
    Image b(kButtonSize, kButtonSize, kSilver);
    // The picture is placed at the same distance from the left and top edges. Pressing only
    // changes that distance, so both states share one drawing.
    const int d = pressed ? kPressedOffset : kRaisedOffset;
    Place(b, MakeButtonPicture(k), d, d);
    // The navy mask is taken afresh from b for each point, so a later fill sees what the earlier
    // ones already turned silver. The points are used as pixels of b itself, after the picture has
    // been placed at the pressed offset.
    if (pressed)
        for (PointI p : ShadowFillPoints(k)) Fill(b, ComponentAt(ColourMask(b, kShadowNavy), p.x, p.y), kSilver);
    return b;
}

// Every character of a text face, 32 to a row, then a few of the game's texts, black on the
// windows' grey.
Image FaceSheet(const PixelFace& face) {
    const int cell = face.ascent + face.descent;
    std::vector<std::string> lines;
    std::string row;
    for (const PixelGlyph& g : face.glyphs) {
        // UTF-8 by hand, in one or two bytes, which covers code points up to 0x7FF. For example ú,
        // 0xFA, gives 0xC0 | 3 = 0xC3 and 0x80 | 0x3A = 0xBA.
        row += g.codepoint < 0x80 ? std::string(1, char(g.codepoint))
                                  : std::string{char(0xC0 | (g.codepoint >> 6)), char(0x80 | (g.codepoint & 0x3F))};
        // size() counts bytes, so a two-byte character weighs double. The test follows the append,
        // so a character is never split between rows. clear() is needed because a moved-from
        // string has unspecified contents.
        if (row.size() >= 48) lines.push_back(std::move(row)), row.clear();
    }
    lines.push_back(row);
    for (const char* text : {"No  se  encuentra  la  imagen  utilizada  en  la  última  sesión:",
                             "( 1024 x 768 pixels ) no está dentro de los límites permitidos:",
                             "¿Desea abandonar el programa?  Personalizar botones >>  Estrellas/Rect."})
        lines.push_back(text);
    int width = 0;
    for (const std::string& l : lines) width = std::max(width, TextAdvance(face, l));
    // The 8 extra pixels are the margin of 4 on each side, matching the starting position of the
    // text below.
    Image sheet(width + 8, int(lines.size()) * cell + 8, Rgb(0xC0C0C0));
    for (size_t i = 0; i < lines.size(); ++i) DrawFaceText(sheet, face, 4, 4 + int(i) * cell, lines[i], Rgb(0));
    return sheet;
}

}  // namespace

// Notes are appended to whatever the string already holds; a null pointer skips them, and the
// previews are the same either way.
std::vector<AssetFile> MakePreviews(std::string* notes) {
    std::vector<AssetFile> previews;
    for (const std::string& name : CursorNames())
        previews.push_back({name + "-preview.png", EncodePng(Enlarge(MakeCursor(name), 12))});
    previews.push_back({"icono-preview.png", EncodePng(Enlarge(MakeIcon(32), 12))});
    // Half the factor for twice the size: 32 × 12 and 64 × 6 both come to 384 pixels.
    previews.push_back({"teselora-64-preview.png", EncodePng(Enlarge(MakeIcon(64), 6))});

    previews.push_back({"botones-preview.png", EncodePng(Enlarge(MakeButtonStrip(), 3))});
    for (int k = 1; k <= kButtonPictureCount; ++k) {
        ButtonReport report;
        // Called for its report alone; Button() draws the picture again for each state.
        MakeButtonPicture(k, &report);
        if (notes && (report.removed || !report.missed.empty())) {
            *notes += "button " + std::to_string(k) + ": " + std::to_string(report.removed) + " navy pixels out of reach";
            for (PointI p : report.missed) *notes += ", (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") off the shadow";
            *notes += "\n";
        }
        // The 4 extra columns stay grey between the raised button on the left and the pressed one
        // on the right.
        Image pair(2 * kButtonSize + 4, kButtonSize, Rgb(0x808080));
        Place(pair, Button(k, false), 0, 0);
        Place(pair, Button(k, true), kButtonSize + 4, 0);
        previews.push_back({"boton-" + std::to_string(k) + "-preview.png", EncodePng(Enlarge(pair, 6))});
    }
    previews.push_back({"cronometro-preview.png", EncodePng(Enlarge(MakeChronometerFace(), 10))});
    previews.push_back({"varios-preview.png", EncodePng(Enlarge(MakeSmallImageStrip(), 4))});
    previews.push_back({"cuaderno-preview.png", EncodePng(Enlarge(MakeNotebook(), 2))});
    previews.push_back({"cuaderno-abierto-preview.png", EncodePng(Enlarge(WidenNotebook(MakeNotebook()), 2))});
    previews.push_back({"etiquetas-preview.png", EncodePng(Enlarge(MakeRecordLabels(), 3))});
    previews.push_back({"logotipo-preview.png", EncodePng(Enlarge(MakeLogo(), 5))});
    previews.push_back({"creditos-preview.png", EncodePng(Enlarge(MakeBanner(), 3))});
    for (const PixelFace& face : TextFaces()) {
        const std::string file = TextFontFile(face);  // fonts/teselora-13-bold.ttf
        // Drops the 6 characters of "fonts/" and the 4 of ".ttf": the 26 of the example leave 16,
        // "teselora-13-bold". A change of folder or extension length must be matched here.
        const std::string name = file.substr(6, file.size() - 10);
        previews.push_back({name + "-preview.png", EncodePng(Enlarge(FaceSheet(face), 3))});
    }
    return previews;
}

}  // namespace assetgen
