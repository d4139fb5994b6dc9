// The bank's answer to a remittance for any CNAB 400 reader of the library, built from two tables
// the library already holds: the writer's record table says where the remittance's detail carries
// the company's control number, the nosso número and the title's value (found by their names), and
// the reader's own description says where its return carries them, with the dates, the fee, the
// paid value and the record number, and which occurrence settles a title. For every detail of the
// remittance, the entry confirmed (occurrence 02, with the collection fee), then the title paid in
// full (the reader's first settlement occurrence). The reader benchmark builds its files from the
// same description.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cnab/retorno/campos.hpp"
#include "cnab/retorno/leitor.hpp"
#include "quelvora/dataset.hpp"

namespace quelvora::retornos {

// What a field of a reader's detail is given.
enum class PapelResposta : std::uint8_t {
    Controle,     // the company's control number (account key and title key)
    NossoNumero,  // the bank's number of the title
    Ocorrencia,   // the occurrence code
    Movimento,    // the movement date (DDMMYY or DDMMYYYY by the field's width)
    Credito,      // the credit date (likewise)
    CreditoAMD,   // the credit date written YYYYMMDD (Sicredi)
    Despesa,      // the collection fee
    Pago,         // the paid value
    Registro,     // the record's sequence number
    Identificador,  // the partner's identifier of the title (Credit Partners)
    Identificacao,  // the company's identification at the bank (Caixa's beneficiary code)
};

struct CampoResposta {
    cnab::retorno::Trecho t;
    PapelResposta papel;
};

// Where a reader takes what the answer gives it.
struct FormaResposta {
    bool cnab240 = false;  // the reader has no CNAB 400 description (it reads CNAB 240 files)
    char tipo = '1';       // detail record type
    int liquidacao = 6;    // the first occurrence that settles a title
    std::vector<CampoResposta> campos;
};

// The reader's CNAB 400 shape (of the reader it hands CNAB 400 files to, for Sicoob).
[[nodiscard]] FormaResposta formaResposta(const cnab::retorno::Leitor& leitor);

// What a detail of the answer says about one title.
struct TituloRespondido {
    std::string controle;     // the company's control number, as the remittance sent it
    std::string nossoNumero;  // the bank's number, as the remittance sent it (blanks: none)
    std::int64_t valor = 0;   // the title's value in cents
    std::string identificador{};  // the partner's identifier, as the remittance sent it (zeros: none)
    std::string identificacao{};  // the company's identification, as the remittance's detail sent it
};

struct DetalheRespondido {
    int ocorrencia = 2;
    Data movimento, credito;
    std::int64_t despesa = 0, pago = 0;  // cents
    std::size_t registro = 0;
};

// One 400-character detail of the reader's shape.
[[nodiscard]] std::string detalheResposta(const FormaResposta& forma, const TituloRespondido& titulo,
                                          const DetalheRespondido& d);

// The lines of the answer (without line breaks) to a remittance written by `escritor`, for
// `leitor`: header, two details per title (entry confirmed, then paid), trailer. Nothing when the
// writer's table names neither the control number nor the nosso número, or not the value, or the
// reader has no CNAB 400 shape.
[[nodiscard]] std::optional<std::vector<std::string>> respostaPeloLeitor(
    const std::vector<std::string>& remessa, std::string_view escritor, const cnab::retorno::Leitor& leitor,
    const Data& movimento, const Data& credito);

// The CNAB 240 answer to a CNAB 240 remittance (the generic CNAB 240 reader's, and Sicoob's layout 0):
// file and batch headers, for every P segment of the remittance a T and a U segment with the entry
// confirmed (02) and, once per title, a T and a U segment with the title paid in full (06), batch and
// file trailers. The P segment's fields are found by name in the writer's table, the T and U
// segments' where the CNAB 240 reader takes them. Nothing when the remittance has no P segment.
[[nodiscard]] std::optional<std::vector<std::string>> respostaCnab240(const std::vector<std::string>& remessa,
                                                                      std::string_view escritor,
                                                                      const Data& movimento, const Data& credito);

}  // namespace quelvora::retornos
