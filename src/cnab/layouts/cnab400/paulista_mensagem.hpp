// Banco Paulista's boleto message record (type 2), written after a title's detail when the title
// has a boleto message: the newest message of the title (query Q_MensagemBoleto, parameter
// SEQ_TIT), split into lines at its line breaks, the first five lines in the record's slots.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cnab/escritor.hpp"

namespace quelvora::cnab::cnab400::paulista {

// The message's lines: line breaks (CR, LF) and "*" separate lines; each line is trimmed and empty
// lines are dropped.
[[nodiscard]] std::vector<std::string> linhasDaMensagem(std::string_view mensagem);

// Writes the title's message record, if the title has a message. A failing query stops the file.
void mensagem(Geracao& g, const Linha& titulo);
// The message record's line, for inspecting a file.
[[nodiscard]] FormaLinha linhaMensagem();

}  // namespace quelvora::cnab::cnab400::paulista
