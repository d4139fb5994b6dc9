// The return context a reader receives: what the host's return detail screen holds for it (the
// file, the layout index, the progress bar, the return-item dataset and the error log), the return
// being imported as the host's return list has it (bank code and account key), the lookups a
// reader runs against the ERP database, and the import summary the reader leaves for its caller.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "quelvora/componentes.hpp"
#include "quelvora/consulta.hpp"
#include "quelvora/dataset.hpp"
#include "quelvora/erros.hpp"

namespace quelvora {

// ---- the return item ------------------------------------------------------------------------------

enum class OrigemColuna : std::uint8_t { Leitor, Completa, Host };

struct ColunaItem {
    std::string_view nome;
    TipoCampo tipo;
    OrigemColuna origem;
};

// Every column of a return item, in the table's order.
[[nodiscard]] std::span<const ColunaItem> colunasItemRetorno();
// The columns of cdsRetorno, of its error log (ZORFA_FIN.LOG_RETORNO_ERRO) and of its log.
[[nodiscard]] std::vector<DefinicaoCampo> definicaoItemRetorno();
[[nodiscard]] std::vector<DefinicaoCampo> definicaoErroRetorno();
[[nodiscard]] std::vector<DefinicaoCampo> definicaoLogRetorno();

// ---- lookups in the ERP database --------------------------------------------------------------

struct TituloEncontrado {
    std::int64_t chave = 0;  // SEQUENCIAL_TITULO_RECEBER
    std::int64_t banco = 0;  // CODIGO_BANCO
    std::int64_t bancoCorrespondente = 0;
    std::int64_t conta = 0;  // SEQUENCIAL_CONTA_CORRENTE
    std::int64_t contaCorrespondente = 0;
};

struct ContaEncontrada {
    std::int64_t credito = 0;   // SEQ_CONTA_CREDITO, else SEQUENCIAL_CONTA_CORRENTE
    std::int64_t original = 0;  // SEQUENCIAL_CONTA_CORRENTE
    int caucionada = 0;         // COBRANCA_CAUCIONADA
};

struct RotinaConta {
    std::string rotina;  // RETORNO_COBRANCA_ELETRONICA of the account, else of the bank, trimmed
    std::int64_t conta = 0;
};

// What a title search gives when more than one title matches: none of them is taken.
inline constexpr std::int64_t kVariosTitulos = -1;

// The single statements behind the readers' shared services, one method each. Where several rows
// match, an implementation returns the first in key order. Every value is bound as a parameter.
// An implementation keeps its statements prepared for the life of one import.
class ConsultasRetorno {
public:
    virtual ~ConsultasRetorno() = default;

    // VALIDA_PREFIXO_EXT_RETORNO of the account (null as 0); nothing when there is no such account.
    virtual std::optional<int> validaPrefixoExtensaoConta(std::int64_t conta) = 0;
    // A return prefix and extension registered for the bank, or for an account of the bank (that
    // account when `conta` is not 0), accept this file name (upper case) and extension.
    virtual bool nomeArquivoCadastrado(std::string_view arquivo, std::string_view extensao,
                                       std::int64_t banco, std::int64_t conta) = 0;

    virtual std::optional<TituloEncontrado> tituloPorChave(std::int64_t chave) = 0;
    // The title whose bank number has these digits (no leading zeros), of the bank (or with it as
    // correspondent), and of the account (or correspondent account) unless `conta` is 0; 0 when none,
    // kVariosTitulos when more than one matches.
    virtual std::int64_t tituloPorNumeroBanco(std::string_view digitos, std::int64_t banco,
                                              std::int64_t conta) = 0;
    // The bank's open title whose nosso número, as the company prints it, is exactly this text (0 when
    // none, kVariosTitulos when more than one).
    virtual std::int64_t tituloPorNumeroImpresso(std::string_view nossoNumero, std::int64_t banco) = 0;
    virtual std::int64_t tituloPorIdentificador(std::int64_t identificador) = 0;

    virtual std::optional<ContaEncontrada> contaPorChave(std::int64_t chave) = 0;
    virtual std::optional<ContaEncontrada> contaPorNumero(std::int64_t banco, std::int64_t numero) = 0;
    virtual std::optional<ContaEncontrada> contaPorIdentificacaoNumero(std::int64_t banco,
                                                                       std::int64_t identificacao) = 0;
    virtual std::optional<ContaEncontrada> contaPorIdentificacaoTexto(std::int64_t banco,
                                                                      std::string_view identificacao) = 0;
    // SEQUENCIAL_CONTA_LIQUIDACAO of the first row of PPL_CONTA_CORRENTE_RETORNO; 0 when none.
    virtual std::int64_t contaLiquidacao(std::int64_t original, std::int64_t titulo,
                                         std::int64_t carteira) = 0;
    virtual std::optional<ContaEncontrada> contaPorNumeroDigito(std::int64_t banco, std::int64_t numero) = 0;
    virtual std::optional<ContaEncontrada> contaPorCodigoCedente(std::int64_t banco, std::int64_t numero) = 0;

    // TROCA_INSTRUCAO_COBRANCA(bank, occurrence, 'RET'), null as 0.
    virtual std::int64_t trocaInstrucaoRetorno(std::int64_t ocorrencia, std::int64_t banco) = 0;
    // DESCRICAO of ZORFA_FIN.INSTRUCAO_COBRANCA; empty when none.
    virtual std::string descricaoInstrucao(std::int64_t instrucao) = 0;
    // LIQUIDA_TITULO of the bank's return-side instruction with that code (null as 0); 0 when none.
    virtual int ocorrenciaLiquidaTitulo(std::int64_t ocorrencia, std::int64_t banco) = 0;
    virtual std::optional<RotinaConta> rotinaRetornoConta(std::int64_t numeroConta, std::int64_t banco) = 0;
    virtual std::int64_t proximoSequencial(std::string_view sequencia) = 0;

    // The title-and-account query of CompletaItemRetorno (parameters sequencial_titulo_receber,
    // sequencial_conta_corrente, SEQUENCIAL_CONTA_ORIGINAL, CARTEIRA_BANCO), for hosts that do
    // not supply their own.
    virtual RowSource& qryLocalizaTitulo() = 0;

    // True when there is no ERP data behind these lookups (the tool reading a file without a
    // database): every search finds nothing, so the readers skip them.
    [[nodiscard]] virtual bool semDados() const { return false; }
};

// ---- what the caller learns of an import -----------------------------------------------------------

struct OcorrenciaLinha {
    long linha = 0;  // physical line of the file, from 1
    std::string mensagem;
};

struct ResumoImportacao {
    enum class Situacao : std::uint8_t { NaoExecutada, Lida, Recusada };
    Situacao situacao = Situacao::NaoExecutada;
    std::string motivoRecusa;  // the message of a refused file name or layout (empty when silent)

    long linhasArquivo = 0;  // lines counted before reading
    long linhasLidas = 0;
    long itens = 0;                                    // items posted (new rows of cdsRetorno)
    long detalhes = 0;                                 // detail records recognised
    long linhasCurtas = 0;                             // lines shorter than their record
    long linhasIgnoradas = 0;                          // records of kinds the reader does not read
    std::vector<OcorrenciaLinha> linhasNaoImportadas;  // lines whose handling failed, and why
    std::vector<OcorrenciaLinha> camposInvalidos;      // fields whose text is not what they hold
    std::vector<std::string> avisos;                   // file-level warnings
    std::string mensagemFinal;  // the one message shown at the end (empty when nothing to tell)
};

// Where an import's items go when the caller does not keep them. Without one (the screens, the
// library's hosts) every item stays in cdsRetorno. With one, each item is handed over as soon as no
// later line of the file can change it (a CNAB 240 "T" segment once its "U" segment is read), as
// the current row of cdsRetorno, and then dropped from the dataset: memory stays flat whatever the
// size of the file. The items are handed over in the order of the file.
class DestinoItens {
public:
    virtual ~DestinoItens() = default;
    virtual void item(const ClientDataSet& itens) = 0;
};

}  // namespace quelvora

// The return list's current record, as the host's return list screen (F_ArquivoRetorno) holds it.
struct RetornoAtual {
    std::int64_t CODIGO_BANCO = 0;
    std::int64_t SEQUENCIAL_CONTA_CORRENTE = 0;  // 0 when the return has no account
};

class TF_ArquivoRetornoDetalhe {
public:
    TF_ArquivoRetornoDetalhe();
    virtual ~TF_ArquivoRetornoDetalhe();
    TF_ArquivoRetornoDetalhe(const TF_ArquivoRetornoDetalhe&) = delete;
    TF_ArquivoRetornoDetalhe& operator=(const TF_ArquivoRetornoDetalhe&) = delete;

    std::string CaminhoArquivo;             // full path of the return file (UTF-8)
    std::int64_t CodigoBancoRetorno = 0;    // bank code of the return (the CNAB 240 reader)
    std::int64_t ContaCorrenteRetorno = 0;  // account key chosen for the return (the Sicredi reader)
    RadioGroup rgLayout;
    ProgressBar ProgressaoImportacao;
    quelvora::ClientDataSet cdsRetorno;
    quelvora::RowSource* qryLocalizaTitulo = nullptr;  // null: the lookups' own query
    quelvora::ClientDataSet cdsErros;
    quelvora::ClientDataSet cdsLog;

    RetornoAtual F_ArquivoRetorno;                    // the return being imported
    quelvora::ConsultasRetorno* consultas = nullptr;  // null: the library's database session
    quelvora::ResumoImportacao resumo;                // filled by the reader
    quelvora::DestinoItens* destinoItens = nullptr;   // null: the items stay in cdsRetorno

    // The message routine. The host shows a message box; this default keeps the messages in order.
    virtual int ExibeMensagem(const std::string& Msg, TtipoMensagem tipoMensagem);
    std::vector<std::pair<TtipoMensagem, std::string>> mensagens;
};
