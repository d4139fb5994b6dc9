// "Gerar Arquivo" of a remittance, as the detail screen and the command line run it: the checks of
// the remittance's instructions (bank codes, homologated collection kinds), the bank's data query,
// the proposed file name and the folder (the account's fixed folder, else a save dialog starting in
// the company's last folder), the homologation check, the producer (the account's writer found by
// name in the library, the CobreBemX component, or the PlugBoleto client for PlugBoleto accounts),
// and the remittance recorded as generated only once its file is complete under its final name.
// What needs a user (dialogs, boxes, the divergence report) goes through InteracaoGeracao, which
// the screen implements with widgets and the command line from its options.
#pragma once

#include <QDate>
#include <QSqlDatabase>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "remittance/cobrebemx.hpp"
#include "remittance/geracao.hpp"
#include "remittance/homologacao_resultado.hpp"
#include "remittance/rotina.hpp"

namespace quelvora::remessa {

inline constexpr const char* kAguardeGeracao = "Gerando o Arquivo de Remessa. Por Favor, Aguarde...";
inline constexpr const char* kDiretorioInvalido = "Diretório Inválido! Por favor Verifique no Cadastro de Conta Corrente";
inline constexpr const char* kChaveHomologacaoInvalida =
    "Chave inválida! Não é possível gerar a remessa porque a parametrização homologada foi alterada!";
inline constexpr const char* kNomeArquivoVazio = "Nome de Arquivo não pode ser vazio! Por favor Verifique.";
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

// The outside parts of the generation; the defaults are the library's own.
struct ProdutoresGeracao {
    const LocalizadorRotinas* localizador = nullptr;
    FabricaCobreBemX cobreBemX = fabricaCobreBemXPadrao();
    std::function<ResultadoHomologacao(const QSqlDatabase&, TF_ArquivoRemessaDetalhe&, Avisos&)> homologacao;
    // The PlugBoleto client's dispatch (mode 0 for "PM", 1 for "PA"); none yet.
    std::function<void(qint64 remessa, int modo)> plugBoleto;
};

struct ResultadoFluxo {
    bool gerado = false;
    std::string arquivo;
    qint64 titulos = 0, linhas = 0;
    // Instructions the checks marked ("Advertência" in the screen).
    std::vector<double> advertencias;
};

// Runs the whole generation of the remittance. Database and writer errors are raised; every
// validation is told through `interacao` and ends the run with nothing recorded.
ResultadoFluxo GeraArquivoRemessa(const QSqlDatabase& db, qint64 sequencialRemessa, const ProdutoresGeracao& produtores,
                                  InteracaoGeracao& interacao);

// -- the file name --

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
