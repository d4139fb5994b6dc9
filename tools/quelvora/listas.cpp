// "quelvora escritores", "leitores", "contas" and "remessas": what the library and the ERP database
// hold, without a database shell. Tables print amounts and dates the Brazilian way; json gives one
// object per line; csv-br is the Brazilian spreadsheet's CSV (";", decimal comma, UTF-8 with BOM).
#include <QDate>
#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <iostream>

#include "cnab/catalogo.hpp"
#include "comandos.hpp"
#include "data/listagens.hpp"
#include "leitura.hpp"
#include "session/global_library.hpp"

namespace quelvora::ferramenta {
namespace {

QString nomeConexao() {
    return QString::fromLatin1(sessao::TGlobal_Library::kNomeConexao);
}

// Bit i selects kNomes[i] and zero means every layout; bits above the third are ignored. Example:
// 0b101 gives "CNAB240,CNAB444".
std::string layouts(std::uint8_t bits) {
    static constexpr const char* kNomes[] = {"CNAB240", "CNAB400", "CNAB444"};
    if (bits == 0) return "todos";
    std::string r;
    for (int i = 0; i < 3; ++i)
        if (bits & (1u << i)) r += (r.empty() ? "" : ",") + std::string(kNomes[i]);
    return r;
}

// Quote and backslash get a backslash, newline, carriage return and tab their short escapes, and
// any other byte below 0x20 becomes a space; bytes from 0x80 up pass through unchanged, so UTF-8
// text stays as it is.
std::string json(std::string_view t) {
    std::string s = "\"";
    for (const char c : t) {
        if (c == '"' || c == '\\') s += '\\';
        if (static_cast<unsigned char>(c) < 0x20) {
            s += c == '\n' ? "\\n" : c == '\r' ? "\\r" : c == '\t' ? "\\t" : " ";
            continue;
        }
        s += c;
    }
    return s + "\"";
}

// Rows of text cells under a header, in the format asked. `numericas`: the columns that are numbers
// (json prints them bare).
struct Listagem {
    // Each row and numericas have one entry per header column; escreve indexes them by the same k.
    std::vector<std::string> cabecalho;
    std::vector<std::vector<std::string>> linhas;
    std::vector<bool> numericas;
};

// "json" and "csv"/"csv-br" have their own branches; any other format, "tabela" included, prints
// aligned columns.
void escreve(const Listagem& l, const std::string& formato, std::ostream& s) {
    if (formato == "json") {
        for (const auto& linha : l.linhas) {
            s << "{";
            for (std::size_t k = 0; k < linha.size(); ++k) {
                s << (k ? ", " : "") << json(l.cabecalho[k]) << ": ";
                // An empty cell prints null, so a null database value and an empty text look the
                // same in json.
                if (linha[k].empty()) s << "null";
                else if (l.numericas[k]) s << linha[k];
                else s << json(linha[k]);
            }
            s << "}\n";
        }
        return;
    }
    if (formato == "csv" || formato == "csv-br") {
        const bool br = formato == "csv-br";
        // The byte-order mark comes before the header so the spreadsheet reads the file as UTF-8.
        if (br) s << "\xEF\xBB\xBF";
        const auto celula = [&](std::string v, bool numero) {
            // Only numeric cells of csv-br swap the decimal point, "12.50" becoming "12,50"; every
            // cell is quoted with inner quotes doubled, so ";" or "," inside a text is safe.
            if (br && numero) std::replace(v.begin(), v.end(), '.', ',');
            std::string r = "\"";
            for (const char c : v) r += c == '"' ? std::string("\"\"") : std::string(1, c);
            return r + "\"";
        };
        const char sep = br ? ';' : ',';
        for (std::size_t k = 0; k < l.cabecalho.size(); ++k) s << (k ? std::string(1, sep) : "") << celula(l.cabecalho[k], false);
        s << (br ? "\r\n" : "\n");
        for (const auto& linha : l.linhas) {
            for (std::size_t k = 0; k < linha.size(); ++k) s << (k ? std::string(1, sep) : "") << celula(linha[k], l.numericas[k]);
            s << (br ? "\r\n" : "\n");
        }
        return;
    }
    std::vector<std::size_t> larguras;
    const auto largura = [](const std::string& t) {
        // Width is counted in QString (UTF-16) units rather than bytes, so "ç" takes one column,
        // not two.
        return static_cast<std::size_t>(QString::fromStdString(t).size());
    };
    for (std::size_t k = 0; k < l.cabecalho.size(); ++k) {
        std::size_t w = largura(l.cabecalho[k]);
        // A column is as wide as its longest cell, header included.
        for (const auto& linha : l.linhas) w = std::max(w, largura(linha[k]));
        larguras.push_back(w);
    }
    const auto imprime = [&](const std::vector<std::string>& v) {
        std::string linha;
        for (std::size_t k = 0; k < v.size(); ++k) {
            const std::string branco(larguras[k] - largura(v[k]), ' ');
            // Numeric columns are padded on the left and the rest on the right, two spaces apart;
            // with width 5, "12" prints as "   12".
            linha += (k ? "  " : "") + (l.numericas[k] ? branco + v[k] : v[k] + branco);
        }
        while (!linha.empty() && linha.back() == ' ') linha.pop_back();
        s << linha << "\n";
    };
    imprime(l.cabecalho);
    for (const auto& linha : l.linhas) imprime(linha);
}

// A database value as text: dates dd/mm/aaaa (with the time when it is not midnight; ISO in json),
// numbers without needless decimals.
std::string texto(const QVariant& v, bool iso) {
    // Invalid or null values give an empty text, which escreve prints as null in json and as an
    // empty cell elsewhere.
    if (!v.isValid() || v.isNull()) return {};
    QDateTime dt;
    if (v.typeId() == QMetaType::QDateTime) dt = v.toDateTime();
    else if (v.typeId() == QMetaType::QDate) dt = v.toDate().startOfDay();
    else if (v.typeId() == QMetaType::QString && v.toString().size() >= 10 && v.toString()[4] == '-')
        dt = QDateTime::fromString(v.toString().left(19), v.toString().size() >= 19 ? "yyyy-MM-dd hh:mm:ss" : "yyyy-MM-dd");
    if (dt.isValid()) {
        // A value at exactly midnight prints as a date alone, so a date column shows no "00:00".
        const bool meiaNoite = dt.time() == QTime(0, 0);
        if (iso) return dt.toString(meiaNoite ? "yyyy-MM-dd" : "yyyy-MM-ddThh:mm:ss").toStdString();
        return dt.toString(meiaNoite ? "dd/MM/yyyy" : "dd/MM/yyyy hh:mm").toStdString();
    }
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        // Whole doubles print without decimals and the rest with two: 150.0 gives "150", 7.5 gives
        // "7.50".
        if (d == static_cast<double>(static_cast<long long>(d))) return std::to_string(static_cast<long long>(d));
        return QString::number(d, 'f', 2).toStdString();
    }
    return v.toString().toStdString();
}

Listagem daTabela(const data::Tabela& t, bool iso) {
    Listagem l;
    for (const dataset::Field& f : t.campos) {
        // Header names are lowercased, and these names become the json keys.
        l.cabecalho.push_back(f.name.toLower().toStdString());
        l.numericas.push_back(f.isNumeric());
    }
    for (const auto& linha : t.linhas) {
        std::vector<std::string> v;
        for (const QVariant& x : linha) v.push_back(texto(x, iso));
        l.linhas.push_back(std::move(v));
    }
    // Columns of whole numbers stored as text by the embedded database stay numbers in json.
    for (std::size_t k = 0; k < l.cabecalho.size(); ++k) {
        // A column needs at least one row, and every cell empty or a whole number, to become
        // numeric; an empty listing keeps the field types.
        bool numero = !l.linhas.empty();
        for (const auto& linha : l.linhas) {
            std::int64_t n = 0;
            numero = numero && (linha[k].empty() || leInteiro(linha[k], n));
        }
        // The conta column keeps its field type even when every value is a whole number, so in
        // json it stays quoted.
        if (numero && l.cabecalho[k] != "conta") l.numericas[k] = true;
    }
    return l;
}

}  // namespace

int escritores(const Argumentos& args) {
    const Opcoes o(args, {"--formato"});
    const std::string formato = o.escolha("--formato", {"tabela", "json", "nomes"}, "tabela");
    // Every column is text, so in json all values are quoted.
    Listagem l{{"nome", "banco", "layouts", "consulta"}, {}, {false, false, false, false}};
    for (const cnab::EntradaEscritor& e : cnab::escritores())
        l.linhas.push_back({std::string(e.nome), std::string(e.escritor->regra().palavra),
                            layouts(e.escritor->regra().aceitos), std::string(cnab::nomeFonte(e.escritor->fonte()))});
    // "nomes" prints only the first column, one name per line, with no header.
    if (formato == "nomes") {
        for (const auto& linha : l.linhas) std::cout << linha[0] << "\n";
        return 0;
    }
    escreve(l, formato, std::cout);
    return 0;
}

int leitores(const Argumentos& args) {
    const Opcoes o(args, {"--formato"});
    const std::string formato = o.escolha("--formato", {"tabela", "json", "nomes"}, "tabela");
    // Only banco is numeric; a bank of 0 becomes an empty cell, printed as null in json.
    Listagem l{{"nome", "banco", "layouts", "familia"}, {}, {false, true, false, false}};
    for (const cnab::EntradaLeitor& e : cnab::leitores()) {
        const std::int64_t banco = e.leitor->bancoArquivo();
        l.linhas.push_back({std::string(e.nome), banco == 0 ? std::string() : std::to_string(banco),
                            layouts(e.leitor->indices()), std::string(e.leitor->unidade())});
    }
    if (formato == "nomes") {
        for (const auto& linha : l.linhas) std::cout << linha[0] << "\n";
        return 0;
    }
    escreve(l, formato, std::cout);
    return 0;
}

int contas(const Argumentos& args) {
    const Opcoes o(args, {"--db", "--formato"});
    const std::string formato = o.escolha("--formato", {"tabela", "json", "csv", "csv-br"}, "tabela");
    // The session is opened before the query and held until the function returns.
    const SessaoErp sessao(o.obrigatoria("--db"));
    // ISO dates only for json; tables and both CSV forms get dd/mm/aaaa.
    escreve(daTabela(data::listagens::contas(nomeConexao()), formato == "json"), formato, std::cout);
    return 0;
}

int remessas(const Argumentos& args) {
    const Opcoes o(args, {"--db", "--conta", "--formato"});
    const std::string formato = o.escolha("--formato", {"tabela", "json", "csv", "csv-br"}, "tabela");
    std::optional<QString> conta;
    // Without --conta the optional stays empty rather than holding an empty string.
    if (o.tem("--conta")) conta = QString::fromStdString(o.valor("--conta"));
    const SessaoErp sessao(o.obrigatoria("--db"));
    escreve(daTabela(data::listagens::remessas(nomeConexao(), conta), formato == "json"), formato, std::cout);
    return 0;
}

}  // namespace quelvora::ferramenta
