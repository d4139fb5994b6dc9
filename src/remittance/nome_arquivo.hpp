// The name a remittance's file gets: the recorded name when it has one, else the bank's prefix,
// the list's identifiers and the extension, or a pattern with day, month and counter markers; the
// path in a fixed folder, and the names a user may type there.
#pragma once

#include <QDate>

#include <functional>
#include <optional>
#include <string>

namespace quelvora::remessa {

inline constexpr const char* kNomeArquivoVazio = "Nome de Arquivo não pode ser vazio! Por favor Verifique.";

// The values the name is made of, as the bank query and the list row give them.
struct RegraNomeArquivo {
    std::string nomeArquivo;  // the remittance's recorded file, if any
    std::string prefixo, extensao, prefixoSemPonto;
    std::string identificador, identificadorSemExt;
    bool ignorarPrefixo = false, ignorarExtensao = false;
    QDate data;
};
// The counter of "<NUMERADOR>": remittances of the account that day.
using ContadorDoDia = std::function<int()>;

[[nodiscard]] std::string nomeArquivoProposto(const RegraNomeArquivo& regra, const ContadorDoDia& contador);
// "<DIA>", "<MES>" and "<NUMERADOR>" (any letter case) as two digits each.
[[nodiscard]] std::string SubstituiMascaraNome(const std::string& padrao, const QDate& data, const ContadorDoDia& contador);
[[nodiscard]] std::string TrocaMarcador(const std::string& texto, const std::string& marcador,
                                        const std::string& troca, bool ignoraCaixa);
// The folder and the name when the folder exists; else empty.
[[nodiscard]] std::string MontaCaminhoArquivo(const std::string& pasta, const std::string& nome);
// Why a name typed in the fixed-folder dialog cannot be taken; nothing when it can.
[[nodiscard]] std::optional<std::string> recusaNomeArquivo(const std::string& nome);

}  // namespace quelvora::remessa
