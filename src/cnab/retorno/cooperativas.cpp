// The credit cooperatives' returns. Sicredi (CNAB 400) first reads the trailer for the account the
// file belongs to and asks the user when that is not the account chosen for the return; its
// titles are searched by nosso número within that account. Sicoob reads a CNAB 240 file (layout
// "CNAB240 Febraban") with the CNAB 240 segments, or its own CNAB 400 file (layout "CNAB 400").
#include "cnab/exportados.hpp"
#include "cnab/retorno/arquivo.hpp"
#include "cnab/retorno/cnab240.hpp"
#include "cnab/retorno/forma400.hpp"
#include "cnab/retorno/importacao.hpp"

namespace quelvora::cnab::retorno::forma400 {
namespace {

// ---- Sicredi --------------------------------------------------------------------------------------

constexpr std::int64_t kSicredi = 748;
constexpr Trecho kContaTrailer{6, 5};

// The document number at 117-126 is the company's title number, not a key of the ERP: the title
// is found by its nosso número (the whole field, then its first eight characters) in the file's
// account.
constexpr Descritor kSicrediD{
    .unidade = "U_ImportaRetornoCobrancaSicredi",
    .bancoNome = kSicredi,
    .bancoTitulo = kSicredi,
    .bancoConta = kSicredi,
    .nomeBanco = "Banco Sicredi",
    .fimLayout = "para o Sicredi.",
    .chaveConta = {},
    .chaveTitulo = {},
    .identificacao = {},
    .numeroConta = {},
    .seuNumero = {117, 10},
    .nossoNumero = {48, 15},
    .ocorrenciaIgnorada = "28",  // fees, posted elsewhere
    .dataOperacao = false,
    .credito = {329, 8},
    .regraCredito = RegraCredito::AnoMesDia,
    .motivos = {319, 10},
    .tabela = &kMotivosSicredi,
    .grupo = [](int) { return 0; },
};

class LeitorSicredi final : public LeitorForma400 {
public:
    constexpr LeitorSicredi() : LeitorForma400(kSicrediD) {}

protected:
    void le(Importacao& imp) const override;
};

// The account number of the file's trailer (the last one); 0 without a trailer.
std::int64_t contaDoTrailer(const std::string& caminho) {
    ArquivoRetorno arquivo(caminho);
    std::int64_t numero = 0;
    std::string_view b;
    while (arquivo.proxima(b))
        if (!b.empty() && b[0] == '9')
            numero = LinhaLida(b, arquivo.numeroLinha(), nullptr).numero(kContaTrailer);
    return numero;
}

void LeitorSicredi::le(Importacao& imp) const {
    if (!inicia(imp)) return;
    TF_ArquivoRetornoDetalhe& c = imp.contexto();
    Servicos& s = imp.servicos();
    const std::int64_t numero = contaDoTrailer(c.CaminhoArquivo);
    const std::optional<RotinaConta> rotina = s.RotinaRetornoConta(numero, kSicredi);
    const std::int64_t conta = rotina ? rotina->conta : 0;
    if (conta != c.ContaCorrenteRetorno) {
        const ContaLocalizada doArquivo =
            s.LocalizaContaCorrente(std::to_string(numero), 0, 0, 0, numero, kSicredi);
        if (doArquivo.credito != c.ContaCorrenteRetorno) {
            const std::string pergunta =
                "Conta Corrente Selecionada na Tela diferente de Conta Corrente do Arquivo que esta: " +
                std::to_string(numero) + "! Deseja Continuar?";
            if (c.ExibeMensagem(pergunta, TtipoMensagem::confirmacao) != kRespostaSim) {
                imp.resumo().situacao = ResumoImportacao::Situacao::Recusada;
                imp.resumo().motivoRecusa = "O arquivo é da conta " + std::to_string(numero) +
                                            ", não da conta escolhida para o retorno, e a importação não "
                                            "foi confirmada; nada foi importado.";
                return;
            }
        }
    }
    Arquivo400 arquivo{.headerData = {},
                       .contaTitulo = conta,
                       .numeroConta = numero,
                       .identificacao = "0",
                       .temIdentificacaoFixa = true,
                       .segundaChance = {48, 8}};
    percorre(imp, arquivo);
}

// ---- Sicoob ---------------------------------------------------------------------------------------

constexpr std::int64_t kSicoob = 756;

constexpr Descritor kSicoob400{
    .unidade = "U_ImportaRetornoCobrancaSicoob",
    .bancoNome = kSicoob,
    .bancoTitulo = kSicoob,
    .bancoConta = kSicoob,
    .indices = kIndice240 | kIndice400,
    .nomeBanco = "Banco do Sicoob",
    .fimLayout = {},
    .headerData = {95, 6},
    .identificacao = {38, 25},
    .numeroConta = {32, 6},
    .seuNumero = {38, 25},
    .nossoNumero = {63, 11},
    .dataOperacao = false,
    .despesa = {189, 13},
    .desconto = {},
    .tarifaNoPago = false,
    .credito = {176, 6},
    .regraCredito = RegraCredito::CaucionadaData,
    .regraMotivo = RegraMotivo::Nenhuma,
    .motivos = {},
    .liquidacao = {5, 6, 9, 10, 15},
};

bool liquidaSicoob240(std::int64_t o) {
    return o == 6 || o == 9 || o == 17;
}

class LeitorSicoob final : public Leitor {
public:
    constexpr LeitorSicoob() : Leitor(kSicoob400.unidade, kSicoob400.indices), m_400(kSicoob400) {}
    [[nodiscard]] std::int64_t bancoArquivo() const override { return kSicoob; }
    [[nodiscard]] const Leitor& leitor400() const override { return m_400; }

protected:
    void le(Importacao& imp) const override;

private:
    LeitorForma400 m_400;
};

void LeitorSicoob::le(Importacao& imp) const {
    if (!imp.validaNome(kSicoob, mensagemNome(kSicoob400.nomeBanco))) return;
    imp.abre();
    if (!imp.confereLayout(indices(), {})) return;  // no layout message: both layouts are read
    if (imp.contexto().rgLayout.ItemIndex == 0) {
        cnab240::percorre(imp, {.banco = kSicoob,
                                .nossoNumero = {38, 20},
                                .numeroConta = {24, 12},
                                .liquidaT = &liquidaSicoob240,
                                .liquidaU = &liquidaSicoob240});
        return;
    }
    Arquivo400 arquivo;
    m_400.percorre(imp, arquivo);
}

const LeitorSicredi kSicrediL;
const LeitorSicoob kSicoobL;

}  // namespace
}  // namespace quelvora::cnab::retorno::forma400

namespace quelvora::cnab::rotinas {
using namespace retorno::forma400;
const retorno::Leitor& U_ImportaRetornoCobrancaSicredi = kSicrediL;
const retorno::Leitor& U_ImportaRetornoCobrancaSicoob = kSicoobL;
}  // namespace quelvora::cnab::rotinas
