// The engine of the CNAB 400 readers described field by field: details of the reader's record
// types (one return item each), trailer "9" (its sequence number is the file's line count), a "0"
// header read before the details when the reader takes an account number from it; anything else is
// skipped.
#include "cnab/retorno/detalhe400.hpp"

#include "cnab/retorno/arquivo.hpp"
#include "cnab/retorno/importacao.hpp"
#include "text/texto.hpp"

namespace quelvora::cnab::retorno::detalhe400 {
namespace {

// The trailer's six-digit sequence number starts at 395, the last field of a 400-byte record.
constexpr Trecho kSequencialTrailer{395, 6};

// An empty field is not all digits, so a blank company code takes the l.numero path in detalhe.
bool soDigitos(std::string_view s) {
    if (s.empty()) return false;
    for (const char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// The text cut to at most `limite` bytes without splitting a UTF-8 character.
void limita(std::string& texto, std::size_t limite) {
    // A limit of 0 means no limit.
    if (limite == 0 || texto.size() <= limite) return;
    std::size_t fim = limite;
    while (fim > 0 && (static_cast<unsigned char>(texto[fim]) & 0xC0u) == 0x80u) --fim;
    texto.resize(fim);
}

}  // namespace

// kBancoDoRetorno is a marker for the bank the return was opened for; any other code is used as it
// is.
std::int64_t LeitorDetalhe400::banco(Importacao& imp, std::int64_t codigo) const {
    return codigo == kBancoDoRetorno ? imp.contexto().F_ArquivoRetorno.CODIGO_BANCO : codigo;
}

// Order: file name check, opening, layout check, an optional header pre-reading, then one pass
// over the 400-byte records.
void LeitorDetalhe400::le(Importacao& imp) const {
    const std::string mensagem = "Nome do arquivo fora do padrão para " + std::string(m_d.nomeArquivo) +
                                 ".\rVerifique os prefixos e extensões de retorno, cadastrados no Banco.";
    if (!imp.validaNome(banco(imp, m_d.bancoNome), mensagem)) return;
    imp.abre();
    if (!imp.confereLayout(indices(), "Layout \"CNAB240\" não disponível " + std::string(m_d.fimLayout)))
        return;

    // The account number of the header, from a first reading of the file (the last header wins).
    std::int64_t contaHeader = 0;
    // The header's account is read in a separate pass so every detail gets it; when several
    // headers exist, the last one wins.
    if (!m_d.contaHeader.vazio()) {
        ArquivoRetorno primeira(imp.contexto().CaminhoArquivo);
        std::string_view b;
        while (primeira.proxima(b))
            if (b.substr(0, 1) == "0") contaHeader = LinhaLida(b, 0, nullptr).numero(m_d.contaHeader);
    }

    imp.percorre(400, [&](const LinhaLida& l) {
        const std::string_view b = l.bytes();
        if (b.empty()) return;
        // A record whose first byte is one of the descriptor's types is a detail: imp.detalhe() is
        // told before the item is built.
        if (m_d.tipos.find(b[0]) != std::string_view::npos) {
            imp.detalhe();
            detalhe(imp, l, contaHeader);
            return;
        }
        if (b[0] == '9') {
            imp.trailer(l, l.numero(kSequencialTrailer, "sequencial do trailer"));
            return;
        }
        // Headers and blank lines are passed over silently; only other non-blank records are
        // counted as ignored.
        if (b[0] != '0' && !texto::Apara(b).empty()) imp.ignorada();
    });
}

// The nosso número is stored on the item before any search, so it stays there even when no title
// is found; the control-field key is 0 when the descriptor has none.
std::int64_t LeitorDetalhe400::titulo(Importacao& imp, const LinhaLida& l) const {
    ItemRetorno& it = imp.item();
    Servicos& s = imp.servicos();
    const std::int64_t chave = m_d.chaveTitulo.vazio() ? 0 : l.chaveDoControle(m_d.controle, m_d.chaveTitulo);
    const std::string nossoNumero = m_d.nossoNumero.vazio() ? std::string() : l.texto(m_d.nossoNumero);
    if (!m_d.nossoNumero.vazio()) it.texto(C::NOSSO_NUMERO, nossoNumero);
    const std::int64_t bancoTitulo = banco(imp, m_d.bancoTitulo);
    switch (m_d.titulo) {
        case RegraTitulo::ChaveDireta:
            return chave;
        // The bank's identifier goes first; when it finds nothing, the nosso número is tried
        // without a key.
        case RegraTitulo::Identificador: {
            const std::string identificador = l.texto(m_d.identificador);
            it.texto(C::IDENTIFICADOR_TITULO_BANCO, identificador);
            const std::int64_t porIdentificador = s.LocalizaTituloIdentificador(l.numero(m_d.identificador));
            if (porIdentificador != 0) return porIdentificador;
            return s.LocalizaTitulo(nossoNumero, 0, 0, bancoTitulo);
        }
        // A title found by the first nosso número returns at once; otherwise the second field is
        // tried without a key.
        case RegraTitulo::SegundaChance: {
            const std::int64_t t = s.LocalizaTitulo(nossoNumero, 0, chave, bancoTitulo);
            if (t != 0) return t;
            // The bank's number at the second field; it replaces the first only when it finds the title.
            const std::string segundo = l.texto(m_d.nossoNumero2);
            const std::int64_t t2 = segundo.empty() ? 0 : s.LocalizaTitulo(segundo, 0, 0, bancoTitulo);
            if (t2 != 0) it.texto(C::NOSSO_NUMERO, segundo);
            return t2;
        }
        case RegraTitulo::Localiza:
            break;
    }
    // RegraTitulo::Localiza searches by nosso número together with the control-field key.
    return s.LocalizaTitulo(nossoNumero, 0, chave, bancoTitulo);
}

// The title is found before the account because LocalizaContaCorrente takes it;
// CompletaItemRetorno runs after the paid value and dates are written because it reads VALOR_PAGO
// and DATA_MOVIMENTO. If it throws, the exception leaves before Post.
void LeitorDetalhe400::detalhe(Importacao& imp, const LinhaLida& l, std::int64_t contaHeader) const {
    ItemRetorno& it = imp.item();
    Servicos& s = imp.servicos();
    it.cds().Append();
    switch (m_d.empresa) {
        case RegraEmpresa::Nula:
            it.nulo(C::CODIGO_EMPRESA_BANCO);
            break;
        case RegraEmpresa::Numero: {
            // Twenty digits (Daycoval, Citibank) fit no number column: left empty, the account is
            // still found by the identification's text.
            const std::string_view t = l.trecho(m_d.codigoEmpresa);
            // Leading zeros are dropped before the width check: "00000000000000012345" gives
            // 12345, all zeros give "0", and more than 18 significant digits leave the column
            // null. Any field that is not all digits, blank included, goes through l.numero.
            if (soDigitos(t)) {
                const std::size_t primeiro = t.find_first_not_of('0');
                const std::string_view digitos =
                    primeiro == std::string_view::npos ? "0" : t.substr(primeiro);
                if (digitos.size() > 18)
                    it.nulo(C::CODIGO_EMPRESA_BANCO);
                else
                    it.inteiro(C::CODIGO_EMPRESA_BANCO, leNumero(digitos).value_or(0));
            } else {
                it.inteiro(C::CODIGO_EMPRESA_BANCO, l.numero(m_d.codigoEmpresa, "CODIGO_EMPRESA_BANCO"));
            }
            break;
        }
        case RegraEmpresa::Intocada:
            break;
    }
    if (!m_d.identificacaoEmpresa.vazio())
        it.texto(C::IDENTIFICACAO_EMPRESA, l.texto(m_d.identificacaoEmpresa));
    it.texto(C::SEU_NUMERO, l.texto(m_d.seuNumero));
    if (!m_d.nossoNumeroCorrespondente.vazio())
        it.texto(C::NOSSO_NUMERO_CORRESPONDENTE, l.texto(m_d.nossoNumeroCorrespondente));

    const std::int64_t titulo = this->titulo(imp, l);
    it.inteiro(C::SEQUENCIAL_TITULO_RECEBER, titulo);

    // Stays 0 when the descriptor has no wallet field, and is passed to the account search as 0.
    std::int64_t carteira = 0;
    if (!m_d.carteira.vazio()) {
        carteira = l.numero(m_d.carteira, "CARTEIRA_BANCO");
        it.inteiro(C::CARTEIRA_BANCO, carteira);
    }
    ContaLocalizada conta;
    if (!m_d.semConta) {
        // Precedence: the descriptor's fixed identification, then the field, else an empty text.
        const std::string identificacao = !m_d.identificacaoFixa.empty() ? std::string(m_d.identificacaoFixa)
                                          : m_d.identificacao.vazio()    ? std::string()
                                                                         : l.texto(m_d.identificacao);
        const std::int64_t chaveConta =
            m_d.chaveConta.vazio() ? 0 : l.chaveDoControle(m_d.controle, m_d.chaveConta);
        // A header account, when the descriptor reads one, overrides the detail's account field.
        const std::int64_t numeroConta = !m_d.contaHeader.vazio()  ? contaHeader
                                         : m_d.numeroConta.vazio() ? 0
                                                                   : l.numero(m_d.numeroConta);
        conta = s.LocalizaContaCorrente(identificacao, chaveConta, carteira, titulo, numeroConta,
                                        banco(imp, m_d.bancoConta));
        it.inteiro(C::SEQUENCIAL_CONTA_CORRENTE, conta.credito);
        it.inteiro(C::SEQUENCIAL_CONTA_ORIGINAL, conta.original);
    }

    const std::int64_t ocorrencia = l.numero(m_d.ocorrencia, "CODIGO_OCORRENCIA");
    it.inteiro(C::CODIGO_OCORRENCIA, ocorrencia);
    const std::optional<Data> movimento = l.data(m_d.movimento, "DATA_MOVIMENTO");
    it.data(C::DATA_MOVIMENTO, movimento);
    // CompletaItemRetorno takes DATA_OPERACAO first as the reference date for VENCIDO, so this
    // copy makes the movement date decide it.
    if (m_d.dataOperacao) it.data(C::DATA_OPERACAO, movimento);
    if (!m_d.numeroTitulo.vazio()) it.texto(C::NUMERO_TITULO, l.texto(m_d.numeroTitulo));
    if (!m_d.vencimento.vazio()) it.data(C::DATA_VENCIMENTO, l.data(m_d.vencimento, "DATA_VENCIMENTO"));

    // despesaZero writes an explicit 0; otherwise the expense, plus the other expenses when that
    // field exists, is written only when the descriptor has an expense field.
    if (m_d.despesaZero) {
        it.centavos(C::VALOR_DESPESA, 0);
    } else if (!m_d.despesa.vazio()) {
        std::int64_t despesa = l.centavos(m_d.despesa, "VALOR_DESPESA");
        if (!m_d.outrasDespesas.vazio()) despesa += l.centavos(m_d.outrasDespesas, "VALOR_DESPESA");
        it.centavos(C::VALOR_DESPESA, despesa);
    }
    if (!m_d.desconto.vazio()) it.centavos(C::VALOR_DESCONTO, l.centavos(m_d.desconto, "VALOR_DESCONTO"));
    it.centavos(C::VALOR_PAGO, l.centavos(m_d.pago, "VALOR_PAGO"));
    if (!m_d.encargos.vazio()) it.centavos(C::VALOR_ENCARGOS, l.centavos(m_d.encargos, "VALOR_ENCARGOS"));

    // The credit date is the movement date under RegraCredito::Movimento, or under
    // PosicaoOuCaucionada when the account found is caucionada (1); otherwise it is read from its
    // field.
    const bool doMovimento = m_d.credito == RegraCredito::Movimento ||
                             (m_d.credito == RegraCredito::PosicaoOuCaucionada && conta.caucionada == 1);
    it.data(C::DATA_CREDITO, doMovimento ? movimento : l.data(m_d.dataCredito, "DATA_CREDITO"));

    it.texto(C::MOTIVO_REJEICAO, motivos(l, ocorrencia));
    it.inteiro(C::LINHA, l.numero(m_d.linha, "LINHA"));
    s.CompletaItemRetorno(it, titulo, conta.original, conta.credito);
    it.inteiro(C::EXECUTA_RET_INSTRUCAO, 1);
    // Set from the liquidation list alone, whatever CompletaItemRetorno returned.
    it.inteiro(C::EXECUTA_MOV_BANCARIO, liquida(ocorrencia) ? 1 : 0);
    it.cds().Post();
}

// No area means no motives; a first occurrence of 0 means motives are read for every occurrence,
// otherwise only for the listed ones.
std::string LeitorDetalhe400::motivos(const LinhaLida& l, std::int64_t ocorrencia) const {
    if (m_d.areaMotivos.vazio()) return {};
    if (m_d.ocorrenciasMotivos[0] != 0) {
        bool le = false;
        for (const std::uint8_t o : m_d.ocorrenciasMotivos) le = le || (o != 0 && o == ocorrencia);
        if (!le) return {};
    }
    const int oc = static_cast<int>(ocorrencia);
    std::string texto;
    switch (m_d.motivos) {
        case RegraMotivos::Codigos:
            texto = textoMotivos(l.trecho(m_d.areaMotivos), *m_d.tabela, oc, m_d.largura);
            break;
        // When tabela4 knows the occurrence, the area is read as 4-digit codes with tabela4;
        // otherwise as 2-digit codes with the main table.
        case RegraMotivos::DuasLeituras:
            texto = m_d.tabela4 != nullptr && m_d.tabela4->temOcorrencia(oc)
                        ? textoMotivos(l.trecho(m_d.areaMotivos), *m_d.tabela4, oc, 4)
                        : textoMotivos(l.trecho(m_d.areaMotivos), *m_d.tabela, oc, 2);
            break;
        // Each '1' flags the code equal to its 1-based position: an area "  1 1" gives codes 3 and
        // 5, each with its table text or "motivo não cadastrado".
        case RegraMotivos::Bandeiras: {
            // Each position counts from the start of the area, blanks included.
            const std::string_view area = l.bruto(m_d.areaMotivos);
            for (std::size_t k = 0; k < area.size(); ++k) {
                if (area[k] != '1') continue;
                const std::string codigo = std::to_string(k + 1);
                bool descrito = false;
                for (const Motivo& m : m_d.tabela->linhas) {
                    if (m.codigo != codigo) continue;
                    if (!texto.empty()) texto += ", ";
                    texto += m.descricao;
                    descrito = true;
                }
                if (!descrito) {
                    if (!texto.empty()) texto += ", ";
                    texto += codigo + " - motivo não cadastrado";
                }
            }
            break;
        }
    }
    // limita keeps the text within limiteMotivos bytes without splitting a character.
    limita(texto, m_d.limiteMotivos);
    return texto;
}

// The first zero ends the list: with {6, 8} followed by zeros, occurrence 8 liquidates and 10 does
// not.
bool LeitorDetalhe400::liquida(std::int64_t ocorrencia) const {
    for (const std::uint8_t o : m_d.liquidacao) {
        if (o == 0) break;
        if (o == ocorrencia) return true;
    }
    return false;
}

}  // namespace quelvora::cnab::retorno::detalhe400
