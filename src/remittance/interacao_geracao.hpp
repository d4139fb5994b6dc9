// What a remittance's generation asks of the one who runs it (the detail screen with its dialogs
// and boxes, the command line from its options), and what it gives back. No database types here:
// the screens include it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "remittance/homologacao_resultado.hpp"
#include "remittance/avisos.hpp"

namespace quelvora::remessa {

inline constexpr const char* kAguardeGeracao = "Gerando o Arquivo de Remessa. Por Favor, Aguarde...";
inline constexpr const char* kDiretorioInvalido = "Diretório Inválido! Por favor Verifique no Cadastro de Conta Corrente";
inline constexpr const char* kChaveHomologacaoInvalida =
    "Chave inválida! Não é possível gerar a remessa porque a parametrização homologada foi alterada!";
inline const QString kSituacaoAdvertencia = QStringLiteral("Advertência");

// What the generation asks of the one who runs it. The messages of Avisos plus:
class InteracaoGeracao : public Avisos {
public:
    // A validation's warning box (caption ".::Atenção::.").
    virtual void alerta(const std::string& mensagem) { advertencia(mensagem); }
    // The "please wait" notice, shown while the file is made.
    virtual void aguarde(bool /*mostra*/) {}
    // The fixed-folder dialog: the file name the user confirmed, nothing when cancelled.
    virtual std::optional<std::string> nomeNaPastaFixa(const std::string& pasta, const std::string& nomeProposto) = 0;
    // The save dialog: the full path chosen, nothing when cancelled.
    virtual std::optional<std::string> salvarComo(const std::string& pastaInicial, const std::string& nomeProposto) = 0;
    // A file that is not this remittance's own already has the target's name: replace it?
    virtual bool confirmaSubstituicao(const std::string& caminho) = 0;
    // The divergence report of a homologation check that blocked the file.
    virtual void mostraDivergencias(const ResultadoHomologacao& resultado) = 0;
    // A destination the host already has (the command line's): no dialog is shown and the folder is
    // not remembered for the account.
    virtual std::optional<std::string> destinoDado(const std::string& /*nomeProposto*/) { return std::nullopt; }
};

struct ResultadoFluxo {
    bool gerado = false;
    std::string arquivo;
    qint64 titulos = 0, linhas = 0;
    // Instructions the checks marked ("Advertência" in the screen).
    std::vector<double> advertencias;
};

}  // namespace quelvora::remessa
