// File-name check, title and account lookups, instruction and settlement lookups.
#include "cnab/retorno/servicos.hpp"

#include <charconv>

#include "cnab/retorno/campos.hpp"
#include "text/cp1252.hpp"
#include "text/texto.hpp"

namespace quelvora::cnab::retorno {
namespace {

// The name after the last '/' or '\\', so both kinds of path work: "C:\\ret\\CB01.RET" gives
// "CB01.RET". A path with neither separator is returned whole.
std::string nomeSemPasta(std::string_view caminho) {
    const std::size_t barra = caminho.find_last_of("/\\");
    return std::string(barra == std::string_view::npos ? caminho : caminho.substr(barra + 1));
}

// The extension of the file name without its dot ("" when it has none), cut to 10 characters.
std::string extensao(std::string_view caminho) {
    // The extension comes from the name alone, so a dot in a folder does not count:
    // "/dados/v1.2/ARQ" gives "". rfind takes the last dot, so "CB.01.RET" gives "RET", and a name
    // ending in a dot gives "".
    const std::string nome = nomeSemPasta(texto::Apara(caminho));
    const std::size_t ponto = nome.rfind('.');
    if (ponto == std::string::npos) return {};
    return nome.substr(ponto + 1, 10);
}

// The nosso número's digits without leading zeros, written in `saida` ("" when it has no digit other
// than zeros).
std::string_view digitosCanonicos(std::string_view nossoNumero, std::string& saida) {
    saida.clear();
    // Non-digits are skipped, and a zero is kept only after a nonzero digit has been kept, so
    // "0001234-5" gives "12345". The returned view points into `saida` and lasts only until
    // `saida` changes.
    for (const char c : nossoNumero)
        if (c >= '0' && c <= '9' && (c != '0' || !saida.empty())) saida += c;
    return saida;
}

// The identification read as a number (leading zeros do not count); 0 when it is not one.
std::int64_t identificacaoNumero(std::string_view texto) {
    // Leading zeros are cut before leNumero reads the rest, so "000123" is read from "123". An
    // identification that is empty or all zeros gives 0 without calling leNumero.
    const std::size_t primeiro = texto.find_first_not_of('0');
    if (primeiro == std::string_view::npos) return 0;
    return leNumero(texto.substr(primeiro)).value_or(0);
}

}  // namespace

bool Servicos::ValidaPrefixoExtensao(std::int64_t conta) {
    // A nonpositive account never requires the check. When the query has no answer for the
    // account, the check is required. Otherwise only an answer of 1 requires it.
    if (conta <= 0) return false;
    const std::optional<int> valida = m_consultas.validaPrefixoExtensaoConta(conta);
    return !valida.has_value() || *valida == 1;
}

bool Servicos::ValidaNomeArquivo(std::string_view caminho, std::int64_t banco) {
    const std::int64_t conta = m_contexto.F_ArquivoRetorno.SEQUENCIAL_CONTA_CORRENTE;
    // When the account does not require the check, every name passes. Otherwise the name and
    // extension, both upper-cased, must be registered for this bank and the import's account.
    if (!ValidaPrefixoExtensao(conta)) return true;
    return m_consultas.nomeArquivoCadastrado(texto::MaiusculasAscii(nomeSemPasta(caminho)),
                                             texto::MaiusculasAscii(extensao(caminho)), banco, conta);
}

std::int64_t Servicos::LocalizaTitulo(std::string_view nossoNumero, std::int64_t conta, std::int64_t chave,
                                      std::int64_t banco) {
    // With no data to query, every title lookup gives 0.
    if (m_consultas.semDados()) return 0;
    if (chave > 0) {
        if (const std::optional<TituloEncontrado> t = m_consultas.tituloPorChave(chave)) {
            // An account of 0 falls back to the import's account, and a known account of 0 or less
            // accepts a title of any account. Example: conta 0, import account 15, title of
            // account 7 with correspondent 15: accepted. A key that fails either test raises no
            // error, and the search goes on by number.
            const std::int64_t contaConhecida =
                conta != 0 ? conta : m_contexto.F_ArquivoRetorno.SEQUENCIAL_CONTA_CORRENTE;
            const bool doBanco = t->banco == banco || t->bancoCorrespondente == banco;
            const bool daConta =
                contaConhecida <= 0 || t->conta == contaConhecida || t->contaCorrespondente == contaConhecida;
            if (doBanco && daConta) return t->chave;
        }
    }
    // Nothing else in this method writes m_apoioDigitos, so `digitos` stays valid to the end.
    const std::string_view digitos = digitosCanonicos(nossoNumero, m_apoioDigitos);
    std::int64_t titulo = 0;
    // The searches stop at the first nonzero answer: the digits for this bank and account, then
    // the trimmed printed number for the bank, then the digits with account 0. The third runs only
    // when an account was given, because with conta 0 the first search already asked the same.
    if (!digitos.empty()) titulo = m_consultas.tituloPorNumeroBanco(digitos, banco, conta);
    if (titulo == 0) {
        const std::string_view impresso = texto::Apara(nossoNumero);
        if (!impresso.empty()) titulo = m_consultas.tituloPorNumeroImpresso(impresso, banco);
    }
    if (titulo == 0 && conta != 0 && !digitos.empty())
        titulo = m_consultas.tituloPorNumeroBanco(digitos, banco, 0);
    if (titulo == kVariosTitulos) {
        // Settling one of them at random could book the payment on another company's title.
        m_contexto.resumo.avisos.push_back("Mais de um título do banco " + std::to_string(banco) +
                                           " tem o nosso número " + std::string(texto::Apara(nossoNumero)) +
                                           "; o item ficou sem título: escolha-o na tela de retorno.");
        return 0;
    }
    return titulo;
}

std::int64_t Servicos::LocalizaTituloIdentificador(std::int64_t identificador) {
    // A nonpositive identifier gives 0 without a query.
    return identificador > 0 ? m_consultas.tituloPorIdentificador(identificador) : 0;
}

ContaLocalizada Servicos::LocalizaContaCorrente(std::string_view identificacao, std::int64_t contaArquivo,
                                                std::int64_t carteira, std::int64_t titulo,
                                                std::int64_t numeroConta, std::int64_t banco) {
    ContaLocalizada r;
    // A credito of 0 means no account was found. With no data, all three fields stay 0.
    if (m_consultas.semDados()) return r;
    // An empty answer leaves r as it was. The return value says whether r now holds an account to
    // credit, and that decides whether the next search runs.
    auto toma = [&r](const std::optional<ContaEncontrada>& c) {
        if (c) r = {c->credito, c->original, c->caucionada};
        return r.credito != 0;
    };
    const std::string_view ident = texto::Apara(identificacao);
    // Each search asked once per import for the same bank and value. A file that names its account
    // differently on every line (a control number as identification) keeps only the first answers.
    enum Busca { Numero, IdentificacaoNumero, IdentificacaoTexto, NumeroDigito, CodigoCedente };
    // Past 64 stored answers, new searches still run, but their answers are not kept.
    constexpr std::size_t kGuardadas = 64;
    // The key is looked up as a view; it is copied only when an answer is kept.
    auto busca = [this](Busca b, std::int64_t bancoBusca, std::string_view valor, auto&& consulta) {
        // ChaveBusca hashes and compares a tuple holding a string_view like one holding a string,
        // so this lookup copies nothing. Empty answers are stored too, so a value that found
        // nothing is not asked again.
        if (const auto it = m_contas.find(std::make_tuple(static_cast<int>(b), bancoBusca, valor)); it != m_contas.end())
            return it->second;
        const std::optional<ContaEncontrada> achada = consulta();
        if (m_contas.size() < kGuardadas)
            m_contas.emplace(std::make_tuple(static_cast<int>(b), bancoBusca, std::string(valor)), achada);
        return achada;
    };
    auto texto = [](char* b, std::size_t n, std::int64_t v) {
        return std::string_view(b, static_cast<std::size_t>(std::to_chars(b, b + n, v).ptr - b));
    };
    // Two buffers are needed because the view of the account number is still used by the later
    // searches after the identification's digits are written.
    char bufNumero[24], bufIdentificacao[24];
    const std::string_view numero = texto(bufNumero, sizeof bufNumero, numeroConta);

    // The first searches give what they gave on the last line when the line names the account the
    // same way (the lines of a file mostly do).
    UltimaBusca& ultima = m_ultimaConta;
    // carteira and titulo are not compared: they affect only the settlement account and the last
    // searches below, and those run on every line.
    if (ultima.valida && ultima.contaArquivo == contaArquivo && ultima.numeroConta == numeroConta &&
        ultima.banco == banco && ultima.identificacao == ident) {
        r = ultima.r;
    } else {
        std::int64_t identNumero = 0;
        // Dots are removed before reading the number: "12.345" gives 12345.
        if (ident.find('.') == std::string_view::npos) {
            identNumero = identificacaoNumero(ident);
        } else {
            std::string semPontos;
            for (const char ch : ident)
                if (ch != '.') semPontos += ch;
            identNumero = identificacaoNumero(semPontos);
        }
        if (contaArquivo > 0) {
            // Searches by the file's account key are kept in their own map with no size limit,
            // absent answers included.
            auto it = m_contasPorChave.find(contaArquivo);
            if (it == m_contasPorChave.end())
                it = m_contasPorChave.emplace(contaArquivo, m_consultas.contaPorChave(contaArquivo)).first;
            toma(it->second);
        }
        // Each search runs only when the ones before found no account to credit: first the account
        // number, then the identification as a number, then the identification as text.
        if (r.credito == 0 && numeroConta > 0)
            toma(busca(Numero, banco, numero, [&] { return m_consultas.contaPorNumero(banco, numeroConta); }));
        if (r.credito == 0 && identNumero > 0)
            toma(busca(IdentificacaoNumero, banco, texto(bufIdentificacao, sizeof bufIdentificacao, identNumero),
                       [&] { return m_consultas.contaPorIdentificacaoNumero(banco, identNumero); }));
        if (r.credito == 0 && !ident.empty())
            toma(busca(IdentificacaoTexto, banco, ident,
                       [&] { return m_consultas.contaPorIdentificacaoTexto(banco, ident); }));
        ultima.valida = true;
        ultima.contaArquivo = contaArquivo;
        ultima.numeroConta = numeroConta;
        ultima.banco = banco;
        ultima.identificacao.assign(ident);
        // The remembered result is taken before the settlement account below replaces credito, so
        // each line still gets its own settlement account.
        ultima.r = r;
    }
    // When the matched account has a settlement account for this title and carteira, that account
    // is credited instead. An answer of 0 keeps the earlier account.
    if (r.original != 0)
        if (const std::int64_t liquidacao = m_consultas.contaLiquidacao(r.original, titulo, carteira))
            r.credito = liquidacao;
    // These searches are outside the last-line memory: first by number with check digit, then,
    // only for bank 748, by cedente code. They share the 64-answer store.
    if (r.credito == 0 && numeroConta > 0)
        toma(busca(NumeroDigito, banco, numero, [&] { return m_consultas.contaPorNumeroDigito(banco, numeroConta); }));
    if (r.credito == 0 && banco == 748 && numeroConta > 0)
        toma(busca(CodigoCedente, banco, numero, [&] { return m_consultas.contaPorCodigoCedente(banco, numeroConta); }));
    return r;
}

std::int64_t Servicos::TrocaInstrucaoRetorno(std::int64_t ocorrencia, std::int64_t banco) {
    // Answers are kept per occurrence and bank for the whole import, 0 included, so each pair is
    // queried once.
    const auto chave = std::make_pair(ocorrencia, banco);
    const auto it = m_trocas.find(chave);
    if (it != m_trocas.end()) return it->second;
    return m_trocas[chave] = m_consultas.trocaInstrucaoRetorno(ocorrencia, banco);
}

int Servicos::OcorrenciaLiquidaTitulo(std::int64_t ocorrencia, std::int64_t banco) {
    // A nonpositive occurrence or bank gives 0 with no query and no stored entry.
    if (ocorrencia <= 0 || banco <= 0) return 0;
    const auto chave = std::make_pair(ocorrencia, banco);
    const auto it = m_liquida.find(chave);
    if (it != m_liquida.end()) return it->second;
    return m_liquida[chave] = m_consultas.ocorrenciaLiquidaTitulo(ocorrencia, banco);
}

std::optional<RotinaConta> Servicos::RotinaRetornoConta(std::int64_t numeroConta, std::int64_t banco) {
    // Nothing is stored here: each call runs the query.
    return m_consultas.rotinaRetornoConta(numeroConta, banco);
}

std::string Servicos::descricaoOcorrencia(std::int64_t instrucao) {
    // Instruction 0 is never queried. Other descriptions, empty ones included, are kept after
    // their first query.
    if (instrucao == 0) return {};
    const auto it = m_descricoes.find(instrucao);
    if (it != m_descricoes.end()) return it->second;
    return m_descricoes[instrucao] = m_consultas.descricaoInstrucao(instrucao);
}

}  // namespace quelvora::cnab::retorno
