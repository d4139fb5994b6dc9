// The JSON documents exchanged with the PlugBoleto web service: the integration-id array and the
// state query built from a list of titles' integration ids, the change batch built from a
// remittance's instructions, and the fields read from the service's answers (protocol, states,
// remittance result). Documents keep their keys in the order they were added and are written
// compactly with the escapes the service has always received from the ERP: letters, digits and
// ! $ ' ( ) * - . / @ _ as themselves, \" \\ \b \t \n \f \r, "\/" after "<", and "\uXXXX"
// (uppercase, UTF-16) for every other character. Plain C++: no Qt, no database.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quelvora/erros.hpp"

namespace quelvora::plugboleto {

using Json = nlohmann::ordered_json;

// An answer of the service that is not the JSON expected (not JSON, a field missing or of another
// kind). The message names what is wrong, never the raw parser text.
class ErroRespostaPlugBoleto : public Erro {
public:
    using Erro::Erro;
};

// A change-batch value (COMPLEMENTO) that is not the date or amount its operation needs.
class ErroConversaoPlugBoleto : public Erro {
public:
    using Erro::Erro;
};

// Compact text of a document, with the escapes above.
[[nodiscard]] std::string escreveJson(const Json& documento);

// The change batch's un-escaping step: every "\uXXXX" of a printable character up to U+00FF
// becomes that character (UTF-8); two-character escapes, control characters and characters from
// U+0100 on stay escaped.
[[nodiscard]] std::string desescapaLote(std::string_view texto);

// The ids joined by "," with every double quote removed.
[[nodiscard]] std::string textoVirgulas(const std::vector<std::string>& ids);

// The integration-id array: "[" + comma text + "]" read as JSON, so each item (spaces around it
// dropped) is a string, the literal true/false/null (any letter case), or a number when it starts
// with a digit, "+", "-" or "." and reads as one (decimal, "0x" hexadecimal, "0" octal, or a
// decimal fraction). Items holding JSON punctuation stay strings.
[[nodiscard]] Json arrayIntegracao(const std::vector<std::string>& ids);
[[nodiscard]] std::string documentoIntegracao(const std::vector<std::string>& ids);

// "?IdIntegracao=" + comma text, appended to the boleto address as it is.
[[nodiscard]] std::string consultaSituacao(const std::vector<std::string>& ids);

// One row of the remittance's instruction dataset, as the change batch reads it.
struct LinhaLote {
    std::string idIntegracao;                // ID_INTEGRACAO_PLUGBOLETO
    std::optional<std::string> complemento;  // COMPLEMENTO (null: empty text)
};

// The change batch of operation `codigo`: {"Tipo": "<codigo>", "Boletos": [{"IdIntegracao": ...,
// and "TituloDataVencimento" (0), "TituloValor" (1) or "TituloValorAbatimento" (2)}]}. Throws
// ErroConversaoPlugBoleto naming the title when a COMPLEMENTO does not read as a date (0, as
// "dd/mm/yyyy") or as an amount (1, 2: decimal comma). Returns the text before un-escaping.
[[nodiscard]] std::string MontaLoteAlteracao(const std::vector<LinhaLote>& linhas, long long codigo);

// Date and amount forms of the change batch: "dd/mm/yyyy" and "#,##0.00" with Brazilian separators.
[[nodiscard]] std::optional<std::string> dataLote(std::string_view complemento);
[[nodiscard]] std::optional<std::string> valorLote(std::string_view complemento);
[[nodiscard]] std::string formataValor(long long centavos);

// The "protocolo" of a change or write-off batch answer ({"_dados": {"protocolo": "..."}}).
[[nodiscard]] std::string LeProtocolo(std::string_view resposta);

struct SituacaoBoleto {
    std::string situacao, idIntegracao;
};
// The state answer: {"_dados": [{"situacao": ..., "idintegracao": ...}, ...]}.
[[nodiscard]] std::vector<SituacaoBoleto> leSituacoes(std::string_view resposta);

struct SucessoRemessa {
    std::string arquivo, remessa, situacao, mensagem;  // remessa: the file in Base64
};
struct FalhaRemessa {
    std::string erro;  // "idintegracao" followed by the text of "_erro"
};
// The remittance result: the "_sucesso" entries when that array is not empty, else the "_falha"
// entries (exactly one of the two vectors may hold entries).
struct ResultadoRemessa {
    std::vector<SucessoRemessa> sucessos;
    std::vector<FalhaRemessa> falhas;
};
[[nodiscard]] ResultadoRemessa leResultadoRemessa(std::string_view resposta);

// The remittance's state letter: "GERADA" G, "FALHA" F, anything else E.
[[nodiscard]] char letraSituacao(std::string_view situacao);

}  // namespace quelvora::plugboleto
