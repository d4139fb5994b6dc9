// The CNAB 240 return's T/U segment reading, for the generic CNAB 240 reader and for readers that
// take a CNAB 240 file as one of their layouts (Sicoob).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "cnab/retorno/campos.hpp"

namespace quelvora::cnab::retorno {
class Importacao;
struct CampoLido;
}

namespace quelvora::cnab::retorno::cnab240 {

// What varies by bank: the bank of every lookup, where the nosso número and the account number
// lie in the T segment, and which occurrences settle the title on each segment.
struct Perfil {
    std::int64_t banco = 0;
    Trecho nossoNumero{38, 20};
    Trecho numeroConta{24, 12};
    bool (*liquidaT)(std::int64_t ocorrencia) = nullptr;  // set on the T segment
    bool (*liquidaU)(std::int64_t ocorrencia) = nullptr;  // set (never cleared) on the U segment
};

// Every line of the open file, after the name and layout checks.
void percorre(Importacao& imp, const Perfil& perfil);

// The fields the reader takes from the T and U segments, for inspecting a file.
[[nodiscard]] std::span<const CampoLido> camposSegmentoT();
[[nodiscard]] std::span<const CampoLido> camposSegmentoU();

}  // namespace quelvora::cnab::retorno::cnab240
