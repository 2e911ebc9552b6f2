// The help text built into the program, read into the toolkit's help topics.
#include "shell/ayuda.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

#include "platform/system/text.h"
#include "platform/toolkit/help.h"
#include "platform/toolkit/resources.h"

namespace {

bool EmpiezaPor(const std::string& s, const char* prefijo) { return s.rfind(prefijo, 0) == 0; }

}  // namespace

std::vector<TemaAyuda> LeeTextoAyuda(const std::string& texto) {
    std::vector<TemaAyuda> temas;
    // The block being gathered: a paragraph, or a list item (which the next item does not
    // join with an empty line).
    std::string bloque;
    bool esPunto = false, anteriorEsPunto = false;
    auto cierraBloque = [&] {
        if (bloque.empty()) return;
        if (temas.empty()) {  // text before the first topic belongs to none
            bloque.clear();
            return;
        }
        std::string& t = temas.back().Texto;
        if (!t.empty()) t += esPunto && anteriorEsPunto ? "\n" : "\n\n";
        t += esPunto ? "• " + bloque : bloque;
        anteriorEsPunto = esPunto;
        bloque.clear();
    };

    std::istringstream lineas(texto);
    std::string linea;
    while (std::getline(lineas, linea)) {
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        if (EmpiezaPor(linea, "#")) continue;
        if (EmpiezaPor(linea, "@")) {
            char* fin = nullptr;
            const long numero = std::strtol(linea.c_str() + 1, &fin, 10);
            if (fin != linea.c_str() + 1 && numero > 0) {
                cierraBloque();
                temas.push_back({static_cast<int>(numero), Trim(fin), ""});
                anteriorEsPunto = false;
                continue;
            }
        }
        const std::string limpia = Trim(linea);
        if (limpia.empty()) {
            cierraBloque();
            anteriorEsPunto = false;
        } else if (EmpiezaPor(limpia, "- ")) {
            cierraBloque();
            esPunto = true;
            bloque = Trim(limpia.substr(2));
        } else if (!bloque.empty() && (!esPunto || std::isspace(static_cast<unsigned char>(linea[0])))) {
            bloque += " " + limpia;  // the paragraph, or an indented item, goes on
        } else {
            cierraBloque();
            esPunto = false;
            bloque = limpia;
        }
    }
    cierraBloque();
    return temas;
}

void CargaAyuda() {
    std::string texto;
    if (!ResourceBytes(":/help/ayuda.txt", texto)) return;
    std::vector<int> indice;
    for (const TemaAyuda& t : LeeTextoAyuda(texto)) {
        SetHelpTopic(t.Numero, t.Titulo, t.Texto);
        if (t.Numero <= ULTIMO_TEMA_DEL_INDICE) indice.push_back(t.Numero);
    }
    SetHelpContents(indice);
    SetHelpWindowCaptions("Ayuda de Teselora", "Cerrar");
}

void MuestraAyuda() {
    CargaAyuda();
    ShowHelp(AYUDA_BIENVENIDA);
}
