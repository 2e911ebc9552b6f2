// The history file "TESEL31.HIS": the solved puzzles, read at start-up.
#pragma once

void CargaHistorico();  // fills Historico and NroRegistros
