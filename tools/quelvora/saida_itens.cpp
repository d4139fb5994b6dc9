// The item printers of "quelvora ler" and "quelvora importar-retorno".
#include "saida_itens.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "quelvora/retorno.hpp"
#include "text/cp1252.hpp"
#include "text/texto.hpp"

namespace quelvora::ferramenta {
namespace {

// Indexes of the columns printed, in the dataset's order.
std::vector<int> colunasImpressas(const ClientDataSet& itens) {
    std::vector<int> r;
    for (const ColunaItem& c : colunasItemRetorno()) {
        if (c.origem == OrigemColuna::Host) continue;
        if (const int i = itens.indice(c.nome); i >= 0) r.push_back(i);
    }
    std::sort(r.begin(), r.end());
    return r;
}

std::string numero(double d) {
    char b[64];
    const auto [fim, erro] = std::to_chars(b, b + sizeof b, d);
    return erro == std::errc() ? std::string(b, fim) : std::string("0");
}

std::string jsonTexto(std::string_view t) {
    std::string s = "\"";
    for (const char ch : t) {
        switch (ch) {
            case '"':
                s += "\\\"";
                break;
            case '\\':
                s += "\\\\";
                break;
            case '\n':
                s += "\\n";
                break;
            case '\r':
                s += "\\r";
                break;
            case '\t':
                s += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(ch) < 0x20) {
                    char b[8];
                    std::snprintf(b, sizeof b, "\\u%04x", static_cast<unsigned>(ch));
                    s += b;
                } else {
                    s += ch;
                }
        }
    }
    return s + "\"";
}

std::string json(const Valor& v) {
    if (const auto* n = std::get_if<std::int64_t>(&v)) return std::to_string(*n);
    if (const auto* d = std::get_if<double>(&v)) return numero(*d);
    if (const auto* t = std::get_if<std::string>(&v)) return jsonTexto(*t);
    if (const auto* dt = std::get_if<Data>(&v)) return "\"" + dt->iso() + "\"";
    return "null";
}

std::string csv(const Valor& v) {
    if (const auto* t = std::get_if<std::string>(&v)) {
        if (t->find_first_of(",\"\r\n") == std::string::npos) return *t;
        std::string s = "\"";
        for (const char ch : *t) s += ch == '"' ? std::string("\"\"") : std::string(1, ch);
        return s + "\"";
    }
    if (std::holds_alternative<std::monostate>(v)) return {};
    const std::string j = json(v);
    return std::holds_alternative<Data>(v) ? j.substr(1, j.size() - 2) : j;
}

std::string tabela(const Valor& v) {
    if (const auto* d = std::get_if<double>(&v)) {
        char b[48];
        std::snprintf(b, sizeof b, "%.2f", *d);
        return b;
    }
    if (const auto* dt = std::get_if<Data>(&v)) return dt->brasileira();
    if (const auto* t = std::get_if<std::string>(&v)) return texto::EscapaControles(*t);  // bytes of the file
    if (std::holds_alternative<std::monostate>(v)) return {};
    return json(v);
}

void escreveTabela(ClientDataSet& itens, std::ostream& saida) {
    static constexpr std::string_view kColunas[] = {"LINHA",
                                                    "SEU_NUMERO",
                                                    "NOSSO_NUMERO",
                                                    "SEQUENCIAL_TITULO_RECEBER",
                                                    "CODIGO_OCORRENCIA",
                                                    "DATA_MOVIMENTO",
                                                    "DATA_CREDITO",
                                                    "VALOR_PAGO",
                                                    "VALOR_DESPESA",
                                                    "EXECUTA_MOV_BANCARIO",
                                                    "MOTIVO_REJEICAO",
                                                    "OBS_IMPORTACAO"};
    std::vector<int> indices;
    std::vector<std::vector<std::string>> linhas(1);
    for (const std::string_view c : kColunas) {
        indices.push_back(itens.indice(c));
        linhas[0].emplace_back(c);
    }
    for (bool ha = itens.First(); ha; ha = itens.Next()) {
        linhas.emplace_back();
        for (const int i : indices) linhas.back().push_back(i < 0 ? std::string() : tabela(itens.valor(i)));
    }
    std::vector<std::size_t> largura(indices.size(), 0);
    for (const auto& l : linhas)
        for (std::size_t k = 0; k < l.size(); ++k)
            largura[k] = std::max(largura[k], texto::comprimento(l[k]));
    for (const auto& l : linhas) {
        std::string s;
        for (std::size_t k = 0; k < l.size(); ++k) {
            s += l[k];
            if (k + 1 < l.size()) s.append(largura[k] - texto::comprimento(l[k]) + 2, ' ');
        }
        while (!s.empty() && s.back() == ' ') s.pop_back();
        saida << s << '\n';
    }
}

}  // namespace

FormatoItens formatoItens(std::string_view nome) {
    if (nome.empty() || nome == "tabela") return FormatoItens::Tabela;
    if (nome == "json") return FormatoItens::Json;
    if (nome == "csv") return FormatoItens::Csv;
    throw std::invalid_argument("formato desconhecido: " + std::string(nome) + " (tabela, json ou csv)");
}

void escreveItens(ClientDataSet& itens, FormatoItens formato, std::ostream& saida) {
    if (formato == FormatoItens::Tabela) return escreveTabela(itens, saida);
    const std::vector<int> colunas = colunasImpressas(itens);
    if (formato == FormatoItens::Csv) {
        for (std::size_t k = 0; k < colunas.size(); ++k)
            saida << (k ? "," : "") << itens.campo(colunas[k]).nome;
        saida << '\n';
    }
    for (bool ha = itens.First(); ha; ha = itens.Next()) {
        std::string s = formato == FormatoItens::Json ? "{" : "";
        for (std::size_t k = 0; k < colunas.size(); ++k) {
            const Valor v = itens.valor(colunas[k]);
            if (k) s += ',';
            if (formato == FormatoItens::Json)
                s += jsonTexto(itens.campo(colunas[k]).nome) + ":" + json(v);
            else
                s += csv(v);
        }
        if (formato == FormatoItens::Json) s += '}';
        saida << s << '\n';
    }
}

}  // namespace quelvora::ferramenta
