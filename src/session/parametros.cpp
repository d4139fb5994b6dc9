// Reading the host's connection parameters.
#include "session/parametros.hpp"

#include <cctype>
#include <charconv>
#include <cmath>

#include "quelvora/erros.hpp"

namespace quelvora::sessao {
namespace {

std::string maiusculas(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

std::string_view apara(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

}  // namespace

ParametrosConexao leParametros(std::string_view texto) {
    ParametrosConexao p;
    std::size_t i = 0;
    while (i <= texto.size()) {
        std::size_t fim = texto.find_first_of("\r\n", i);
        if (fim == std::string_view::npos) fim = texto.size();
        const std::string_view linha = texto.substr(i, fim - i);
        i = fim + (fim + 1 < texto.size() && texto[fim] == '\r' && texto[fim + 1] == '\n' ? 2 : 1);
        const auto igual = linha.find('=');
        if (igual == std::string_view::npos) continue;
        const std::string chave = maiusculas(apara(linha.substr(0, igual)));
        const std::string valor(linha.substr(igual + 1));
        if (chave == "SERVER NAME") p.servidor = valor;
        else if (chave == "USER NAME") p.usuario = valor;
        else if (chave == "PASSWORD") p.senha = valor;
        else if (chave == "DEFAULT COMPANY") p.empresaPadrao = valor;
        else if (chave == "DRIVER") p.driver = valor;
    }
    return p;
}

double empresaDe(std::string_view texto) {
    texto = apara(texto);
    double v = 0;
    const auto r = std::from_chars(texto.data(), texto.data() + texto.size(), v);
    if (texto.empty() || r.ec != std::errc() || r.ptr != texto.data() + texto.size() || !std::isfinite(v)) return 0;
    return v;
}

Driver driverDe(std::string_view texto) {
    const std::string d = maiusculas(apara(texto));
    if (d.empty() || d == "ORACLE" || d == "OCI" || d == "QOCI") return Driver::Oracle;
    if (d == "ODBC" || d == "QODBC") return Driver::Odbc;
    if (d == "SQLITE" || d == "QSQLITE" || d == "EMBUTIDO") return Driver::Sqlite;
    if (d == "POSTGRESQL" || d == "POSTGRES" || d == "QPSQL") return Driver::Postgresql;
    throw Erro("Driver de banco de dados desconhecido: \"" + std::string(apara(texto)) + "\".");
}

}  // namespace quelvora::sessao
