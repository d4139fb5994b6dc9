// "Gerar Arquivo": checks, name and folder, homologation, producer, recording.
#include "remittance/geracao_fluxo.hpp"

#include <QDir>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>

#include "data/detalhe_remessa.hpp"
#include "data/geracao.hpp"
#include "remittance/homologacao.hpp"
#include "remittance/identificadores.hpp"
#include "session/rotinas_sessao.hpp"
#include "text/texto.hpp"

namespace quelvora::remessa {

namespace dg = data::geracao;

namespace {

// A column missing from the row source yields an empty string instead of an error, so every field
// read below tolerates a query that lacks that column.
std::string texto(RowSource& q, std::string_view coluna) {
    const int i = q.columnIndex(coluna);
    return i < 0 ? std::string() : std::string(q.value(i));
}

// Missing, blank or non-numeric text converts to 0, so flags compared with 0 or 1 below read as
// off when the column is absent.
double numeroDe(RowSource& q, std::string_view coluna) {
    return QString::fromStdString(texto(q, coluna)).trimmed().toDouble();
}

std::string apara(const std::string& s) {
    return QString::fromStdString(s).trimmed().toStdString();
}

// Formats with no decimals, so codes held as doubles print as integers in the alert lines, e.g.
// 12.0 gives "12".
std::string numeroTexto(double v) {
    return QString::number(v, 'f', 0).toStdString();
}

// Keeps the "please wait" notice up while the file is made.
class Aguarde {
public:
    // Shows the notice when built and hides it when destroyed, so every return or exception after
    // its construction in GeraArquivoRemessa clears the notice.
    explicit Aguarde(InteracaoGeracao& i) : m_i(i) { m_i.aguarde(true); }
    ~Aguarde() {
        try {
            m_i.aguarde(false);
        } catch (...) {
            // the notice is a courtesy: the generation's own outcome is what is reported
        }
    }
    // Copying is deleted because each copy would hide the notice again when destroyed.
    Aguarde(const Aguarde&) = delete;
    Aguarde& operator=(const Aguarde&) = delete;

private:
    InteracaoGeracao& m_i;
};

// Every instruction code of the remittance must have the bank's code.
bool verificaDeParaInstrucoes(const QString& c, const DadosRemessa& r, InteracaoGeracao& ui, ResultadoFluxo& out) {
    // Every listed instruction goes to the warnings, but only consecutive repeats of a code are
    // collapsed in the alert, so codes 5, 5, 7 give two lines while 5, 7, 5 give three.
    const auto sem = dg::instrucoesSemCodigoDoBanco(c, static_cast<double>(r.sequencial), static_cast<double>(r.banco));
    if (sem.isEmpty()) return true;
    std::string linhas;
    std::optional<double> anterior;
    for (const auto& i : sem) {
        out.advertencias.push_back(i.instrucao);
        if (anterior == i.codigo) continue;
        anterior = i.codigo;
        // Each line starts with "\r" so the list follows the alert's last sentence.
        linhas += "\r" + numeroTexto(i.codigo) + "-" + i.descricao.toStdString();
    }
    ui.alerta("Atenção Existem Instruções de De/Para não parametrizadas no Cadastro de Instrução de Cobrança para o Banco " +
              std::to_string(r.banco) + ". Por favor verifique!" + linhas);
    // Returning false makes the caller stop before the wait notice, the context or any file
    // exists.
    return false;
}

// True when some collection kind of the remittance is not homologated for its account.
bool verificaHomologacaoEspecie(const QSqlDatabase& db, const DadosRemessa& r, InteracaoGeracao& ui,
                                ResultadoFluxo& out) {
    std::vector<std::string> linhas;
    std::optional<double> anterior;
    // Rows whose kind and account pair is homologated are skipped entirely; each other row adds
    // its instruction to the warnings, and only a change of kind from the previous unhomologated
    // row adds an alert line.
    for (const auto& g : dg::instrucoesPorEspecie(db.connectionName(), static_cast<double>(r.sequencial))) {
        if (sessao::PossuiHomologacao(db, static_cast<qint64>(g.especie), static_cast<qint64>(g.conta))) continue;
        out.advertencias.push_back(g.instrucao);
        if (anterior == g.especie) continue;
        anterior = g.especie;
        linhas.push_back(numeroTexto(g.especie) + " - " + g.descricao.toStdString());
    }
    // The sense is the inverse of verificaDeParaInstrucoes: false means nothing blocks the
    // generation, including when the list is empty.
    if (linhas.empty()) return false;
    std::string juntas;
    // The separator goes only between lines, so the first line carries no leading "\r".
    for (const auto& l : linhas) juntas += (juntas.empty() ? "" : "\r") + l;
    ui.alerta("Não foi possível Gerar a Remessa porque ela contém títulos da Espécie de Cobrança \r" + juntas +
              ",\rnão homologada para esta Conta Corrente! Por favor, exclua os títulos destacados em vermelho ou "
              "verifique\ros Parametros de Cobrança!");
    return true;
}

// Builds the file-name rule from the remittance, plus the bank query's prefix, extension and
// ignore flags when it has a row; without a row those keep their defaults.
RegraNomeArquivo regraDoNome(ContextoRemessa& ctx, const DadosRemessa& r) {
    RegraNomeArquivo regra;
    regra.nomeArquivo = r.nomeArquivo;
    regra.data = r.data;
    // Both identifiers take the remittance's date at midnight.
    const DadosIdentificador id{static_cast<int>(r.banco), r.numero, QDateTime(r.data, QTime(0, 0)), r.numeracaoAnualZero};
    regra.identificador = IdentificadorRemessa(id).toStdString();
    regra.identificadorSemExt = IdentificadorRemessaSemExt(id).toStdString();
    // first() both positions the bank query and tells whether it has a row to read.
    if (RowSource& b = *ctx.Q_Banco; b.first()) {
        regra.prefixo = texto(b, "PREFIXO_REMESSA");
        regra.extensao = texto(b, "EXTENSAO_REMESSA");
        regra.prefixoSemPonto = texto(b, "PREFIXO_REMESSA_SEM_PONTO");
        regra.ignorarPrefixo = numeroDe(b, "IGNORAR_PREFIXO_REMESSA") != 0;
        regra.ignorarExtensao = numeroDe(b, "IGNORAR_EXTENSAO_REMESSA") != 0;
    }
    return regra;
}

// The component takes folder and name separately, e.g. "/r/a.rem" gives "/r" here and "a.rem" from
// nomeDe.
std::string pastaDe(const std::string& caminho) {
    return std::filesystem::path(caminho).parent_path().string();
}

std::string nomeDe(const std::string& caminho) {
    return std::filesystem::path(caminho).filename().string();
}

// GeraArquivoCobreBemX: the component fed from Q_Remessa writes the file at `caminho`.
bool geraArquivoCobreBemX(ContextoRemessa& ctx, const FabricaCobreBemX& fabrica, const std::string& caminho,
                          qint64 bancoLista, Avisos& avisos) {
    // Any std::exception while building or writing is reported to avisos only as kGeracaoFalhou,
    // and the caller just gets false.
    try {
        if (!fabrica) throw Erro("componente CobreBemX indisponível");
        std::unique_ptr<ContaCorrenteCobreBemX> cbx = fabrica();
        if (!cbx) throw Erro("componente CobreBemX indisponível");
        RowSource& q = *ctx.Q_Remessa;
        // The first row of the remittance query gives the header fields; an empty query still asks
        // the component to write a file with no documents.
        q.open();
        const bool temLinha = q.first();
        // Only the agency code is trimmed before its digit is appended, e.g. "1234 " and "5" give
        // "12345".
        cbx->CodigoAgencia = apara(texto(q, "CODIGO_AGENCIA_PBX")) + texto(q, "DIGITO_AGENCIAA_PBX");
        cbx->NumeroContaCorrente = texto(q, "CONTA_CORRENTEA_PBX") + texto(q, "DIGITO_CONTA_CORRENTEA_PBX");
        cbx->CodigoCedente = apara(texto(q, "CODIGO_CEDENTE_FORMATADO"));
        // The layout comes from the bank query's first row and is empty when it has none.
        const std::string layout = ctx.Q_Banco->first() ? texto(*ctx.Q_Banco, "LAYOUT_ARQUIVO_REMESSA") : std::string();
        cbx->ArquivoRemessa.Diretorio = pastaDe(caminho);
        cbx->ArquivoRemessa.Arquivo = nomeDe(caminho);
        cbx->ArquivoRemessa.Layout = layout;
        // Documents are cleared first so only this remittance's rows reach the component.
        cbx->DocumentosCobranca.Clear();
        if (temLinha) {
            cbx->ArquivoRemessa.DataGravacao = texto(q, "DATA_REMESSA_CBX");
            cbx->ArquivoRemessa.Sequencia = static_cast<int>(numeroDe(q, "NUMERO_REMESSA"));
        }
        // For list bank 104 with layout CNAB400 or SIGCB240, each NOSSO_NUMERO loses its last
        // character below, e.g. "123456789" becomes "12345678".
        const bool cortaNossoNumero = bancoLista == 104 && (layout == "CNAB400" || layout == "SIGCB240");
        // Starts on the row already fetched by first() and stops when next() returns false.
        for (bool linha = temLinha; linha; linha = q.next()) {
            DocumentoCobreBemX& d = cbx->DocumentosCobranca.Add();
            ItemMeusDadosCobreBemX& item = d.MeusDados.Add();
            item.Nome = "FormaCadastramento";
            // Only the first character of CARTEIRA_IMPRESSAO is kept; an empty value stays empty.
            item.Valor = texto(q, "CARTEIRA_IMPRESSAO").substr(0, 1);
            d.AcaoCobrancaRemessa = texto(q, "CODIGO_INSTRUCAO_COBRANCA");
            // Checked per row: a row with bank code 104 uses CHAVE as both document and control
            // number, others use NUMERO_TITULO and SEU_NUMERO.
            const bool caixa = apara(texto(q, "CODIGO_BANCO")) == "104";
            d.NumeroDocumento = caixa ? texto(q, "CHAVE") : texto(q, "NUMERO_TITULO");
            d.NumeroControle = caixa ? texto(q, "CHAVE") : texto(q, "SEU_NUMERO");
            d.NossoNumero = texto(q, "NOSSO_NUMERO");
            if (cortaNossoNumero && !d.NossoNumero.empty()) d.NossoNumero.pop_back();
            d.TipoDocumentoCobranca = texto(q, "ESPECIE_BOLETO");
            // IMPRIME_BOLETO equal to 1 maps to 0; any other value, including a missing column,
            // maps to -1.
            d.BancoEmiteBoleto = numeroDe(q, "IMPRIME_BOLETO") == 1 ? 0 : -1;
            // Only "F" fills the CPF field; any other value, empty included, fills the CNPJ field.
            if (texto(q, "TIPO_INSCRICAO_CLIENTE") == "F") d.CPFSacado = texto(q, "CPF_CNPJ_CLIENTE");
            else d.CNPJSacado = texto(q, "CPF_CNPJ_CLIENTE");
            d.NomeSacado = texto(q, "RAZAO_SOCIAL_CLIENTE");
            d.EnderecoSacado = texto(q, "ENDERECO_CLIENTE");
            d.BairroSacado = texto(q, "BAIRRO_CLIENTE");
            d.CidadeSacado = texto(q, "CIDADE_CLIENTE");
            d.EstadoSacado = texto(q, "UF_CLIENTE");
            d.CepSacado = texto(q, "CEP_CLIENTE");
            d.DataDocumento = texto(q, "DATA_EMISSAO_CBX");
            d.DataVencimento = texto(q, "DATA_VENCIMENTO_CBX");
            d.DataProcessamento = texto(q, "DATA_PROCESSAMENTO");
            d.ValorDocumento = numeroDe(q, "VALOR");
            d.ValorJurosDiaAtraso = numeroDe(q, "VALOR_MORA_DIARIA");
            d.PercentualJurosDiaAtraso = numeroDe(q, "PORCENTAGEM_MORA_DIARIA");
            d.ValorMultaAtraso = numeroDe(q, "VALOR_MULTA");
            d.PercentualMultaAtraso = numeroDe(q, "PORCENTAGEM_MULTA");
            d.ValorDesconto = numeroDe(q, "VALOR_DESCONTO");
            d.PercentualDesconto = numeroDe(q, "PORCENTAGEM_DESCONTO");
            d.ValorAbatimento = numeroDe(q, "VALOR_ABATIMENTO");
            d.DiasProtesto = static_cast<int>(numeroDe(q, "DIAS_PROTESTO"));
            d.InstrucaoCobranca3 = texto(q, "VARIACAO_CARTEIRA");
            // The third instruction carries DIAS_PROTESTO as text, alongside the numeric
            // DiasProtesto set above.
            d.ValorInstrucaoCobranca3 = texto(q, "DIAS_PROTESTO");
            // The guarantor goes in only when the flag is 1, uppercased and then stripped of
            // accents.
            if (numeroDe(q, "IMPRIME_SACADOR_AVALISTA") == 1)
                d.SacadorAvalista =
                    quelvora::texto::RemoveAcentos(QString::fromStdString(texto(q, "SACADOR_AVALISTA")).toUpper().toStdString());
            d.ControleProcessamentoDocumento.GravaRemessa = 0;
        }
        cbx->GravaArquivoRemessa();
        // Returning from the component is not enough: no regular file at caminho counts as
        // failure.
        if (!std::filesystem::is_regular_file(caminho)) throw Erro("o componente não gravou o arquivo");
    } catch (const std::exception&) {
        avisos.erro(kGeracaoFalhou);
        return false;
    }
    // The success notice is held in avisos, which the caller delivers later.
    avisos.informacao(kGeracaoConcluida);
    return true;
}

}  // namespace

ResultadoFluxo GeraArquivoRemessa(const QSqlDatabase& db, qint64 sequencialRemessa, const ProdutoresGeracao& produtores,
                                  InteracaoGeracao& ui) {
    // The connection name selects the session for every data query below.
    const QString c = db.connectionName();
    const DadosRemessa r = leRemessa(db, sequencialRemessa);
    ResultadoFluxo out;
    // Both instruction checks run before the wait notice; a failing check returns with only the
    // warnings filled and gerado false.
    if (!verificaDeParaInstrucoes(c, r, ui, out)) return out;
    if (verificaHomologacaoEspecie(db, r, ui, out)) return out;
    Aguarde aguarde(ui);
    const QString tipo = data::detalhe::tipoRemessaConta(c, static_cast<double>(r.conta));
    // PM and PA accounts skip naming, homologation, writing and recording here; PM dispatches mode
    // 0 and PA mode 1.
    if (tipo == QLatin1String("PM") || tipo == QLatin1String("PA")) {
        // PlugBoleto accounts: the web-service client sends the remittance and records its outcome.
        if (produtores.plugBoleto) {
            produtores.plugBoleto(sequencialRemessa, tipo == QLatin1String("PM") ? 0 : 1);
            sessao::LimpaClausulaIn(db, 7);
        } else {
            ui.alerta(kDiretorioInvalido);
        }
        return out;
    }
    // The context lives in an optional so it can be reset before recording, closing its queries
    // while the function goes on.
    std::optional<ContextoRemessa> ctx(std::in_place, db, r);
    // The day's remittances are read only if the naming rule calls the lambda.
    const std::string proposto = nomeArquivoProposto(
        regraDoNome(*ctx, r), [&] { return dg::remessasDoDia(c, static_cast<double>(sequencialRemessa)); });
    std::string caminho;
    bool memoriza = false;
    const QString pastaConta = dg::diretorioRemessaConta(c, static_cast<double>(r.conta));
    // Destination precedence: a path given by the interaction, then the account's fixed folder,
    // then a save dialog starting in DIRETORIO_REMESSA; cancelling either prompt ends the run with
    // nothing written.
    if (auto dado = ui.destinoDado(proposto)) {
        caminho = *dado;
    } else if (!pastaConta.isEmpty()) {
        const auto nome = ui.nomeNaPastaFixa(pastaConta.toStdString(), proposto);
        if (!nome) return out;
        // A refused name is shown and ends the run; an accepted one is trimmed before it is joined
        // to the folder.
        if (const auto recusa = recusaNomeArquivo(*nome)) {
            ui.alerta(*recusa);
            return out;
        }
        caminho = MontaCaminhoArquivo(pastaConta.toStdString(), apara(*nome));
    } else {
        const std::string inicio = ctx->Q_Parametros->first() ? texto(*ctx->Q_Parametros, "DIRETORIO_REMESSA") : std::string();
        const auto escolhido = ui.salvarComo(inicio, proposto);
        if (!escolhido) return out;
        caminho = *escolhido;
        // Only a folder chosen in the save dialog is memorized.
        memoriza = true;
    }
    // An empty path from any source is treated as an invalid directory.
    if (caminho.empty()) {
        ui.alerta(kDiretorioInvalido);
        return out;
    }
    std::error_code e;
    // Errors while probing go to e instead of throwing; an existing destination that is not a
    // regular file raises ErroArquivo, and an existing file other than the remittance's recorded
    // name needs the user's confirmation.
    if (std::filesystem::exists(caminho, e)) {
        if (!std::filesystem::is_regular_file(caminho, e))
            throw ErroArquivo("Não foi possível gravar o arquivo \"" + caminho + "\": o destino existe e não é um arquivo comum.");
        if (caminho != r.nomeArquivo && !ui.confirmaSubstituicao(caminho)) return out;
    }
    // Both producers end with the file at the temporary path, and registraGeracao receives both
    // that and the final path.
    ArquivoProvisorio provisorio(caminho);
    // Producer messages wait in adiados and reach the user on failure or after recording.
    AvisosAdiados adiados;
    ResultadoGeracao contagem;
    RowSource& dados = ctx->consultaDados();
    // UTILIZA_COBREBEMX on the data query's first row picks the producer; a missing value or 0
    // means the library's writers.
    const bool cobreBemX = dados.first() && numeroDe(dados, "UTILIZA_COBREBEMX") != 0;
    if (cobreBemX) {
        if (!geraArquivoCobreBemX(*ctx, produtores.cobreBemX, caminho, r.banco, adiados)) {
            adiados.entregaA(ui);
            return out;
        }
        // The component wrote under the final name: it takes that name again only once recorded.
        if (std::rename(caminho.c_str(), provisorio.caminho().c_str()) != 0)
            throw ErroArquivo("Não foi possível gravar o arquivo \"" + caminho + "\".");
    } else {
        // An injected homologation check replaces VerificaHomologacao when one is set.
        const ResultadoHomologacao h = produtores.homologacao ? produtores.homologacao(db, *ctx, ui)
                                                              : VerificaHomologacao(db, *ctx, ui);
        // Divergences show the key error and the report; an abandoned check ends the run without a
        // further message because its own was already shown.
        if (h.existemDivergencias()) {
            ui.erro(kChaveHomologacaoInvalida);
            ui.mostraDivergencias(h);
            return out;
        }
        if (h.abandonada) return out;
        if (produtores.localizador == nullptr) throw Erro("As rotinas de remessa da biblioteca não estão disponíveis.");
        // The library writers write to the temporary path through nome_arquivo.
        ctx->nome_arquivo = provisorio.caminho();
        if (!ChamaRotinaRemessa(*ctx, *produtores.localizador, adiados)) {
            adiados.entregaA(ui);
            return out;
        }
    }
    // Titles and lines are counted while the context's queries are still open, so this must come
    // before the reset.
    contaTitulos(*ctx, contagem);
    ctx.reset();  // the remittance's queries close: recording waits only for other sessions
    const double empresa = static_cast<double>(r.empresa), conta = static_cast<double>(r.conta);
    // The folder memorization is handed over as a callback and does nothing unless the path came
    // from the save dialog, e.g. "/r/a.rem" stores "/r" for this company and account.
    registraGeracao(db, sequencialRemessa, provisorio, caminho, [&] {
        if (memoriza) dg::memorizaDiretorio(c, empresa, conta, QString::fromStdString(pastaDe(caminho)));
    });
    out.gerado = true;
    out.arquivo = caminho;
    out.titulos = contagem.titulos;
    out.linhas = contagem.linhas;
    // Deferred messages are delivered only once the result is filled.
    adiados.entregaA(ui);
    // Runs last, after the generation has been recorded.
    dg::gravaTipoRemessaTitulos(c, static_cast<double>(sequencialRemessa), conta);
    return out;
}

}  // namespace quelvora::remessa
