// "quelvora inspecionar": any bank file the library knows shown record by record and field by
// field, with the writers' and readers' own tables: positions, picture, raw text, decoded value,
// the field's name, and a mark on every field that breaks its picture. The file is read line by
// line, so a file of any size is shown with constant memory.
#include <iostream>
#include <stdexcept>

#include "arquivo_cnab.hpp"
#include "cnab/inspecao.hpp"
#include "comandos.hpp"
#include "quelvora/erros.hpp"

namespace quelvora::ferramenta {
namespace {

using namespace cnab::inspecao;

std::string picture(const CampoDescrito& c) {
    const bool digitos = c.pic == cnab::Pic::Num || c.pic == cnab::Pic::Zero || c.pic == cnab::Pic::Zeros;
    return std::string(digitos ? "9(" : "X(") + std::to_string(c.len) + ")";
}

std::string posicoes(const CampoDescrito& c) {
    char t[16];
    std::snprintf(t, sizeof t, "%03u-%03u", unsigned(c.pos), unsigned(c.pos + c.len - 1));
    return t;
}

std::string json(std::string_view s) {
    std::string r = "\"";
    for (const char ch : s) {
        const auto b = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') r += '\\', r += ch;
        else if (b < 0x20) {
            char u[8];
            std::snprintf(u, sizeof u, "\\u%04x", b);
            r += u;
        } else r += ch;
    }
    return r + "\"";
}

std::string preenche(std::string s, std::size_t largura) {
    std::size_t n = 0;
    for (const char ch : s) n += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    if (n < largura) s.append(largura - n, ' ');
    return s;
}

// The kinds of field whose decoded value says more than the raw text.
bool decodificado(Sentido s) {
    return s == Sentido::Data || s == Sentido::Valor || s == Sentido::Documento || s == Sentido::Motivos;
}

void tabela(const RegistroLido& r) {
    std::cout << "\nLinha " << r.linha << ": ";
    if (r.forma == nullptr) std::cout << "registro que o layout não conhece\n";
    else std::cout << r.forma->nome << " (" << r.forma->comprimento << " posições)\n";
    for (const std::string& d : r.defeitos) std::cout << "  ! " << d << "\n";
    for (const CampoLido& c : r.campos) {
        const CampoDescrito& d = *c.campo;
        std::cout << "  " << posicoes(d) << "  " << preenche(picture(d), 7) << " " << preenche(d.nome, 32) << " ["
                  << c.bruto << "]";
        if (decodificado(d.sentido) && !c.valor.empty()) std::cout << "  " << c.valor;
        if (!c.defeito.empty()) std::cout << "  ! " << c.defeito;
        std::cout << "\n";
    }
}

// One JSON object per line of the file, built whole and written at once.
void jsonLinha(const RegistroLido& r, std::string& s) {
    s.assign("{\"linha\":").append(std::to_string(r.linha)).append(",\"registro\":");
    s.append(r.forma ? json(r.forma->nome) : "null").append(",\"defeitos\":[");
    for (std::size_t i = 0; i < r.defeitos.size(); ++i) s.append(i ? "," : "").append(json(r.defeitos[i]));
    s.append("],\"campos\":[");
    for (std::size_t i = 0; i < r.campos.size(); ++i) {
        const CampoLido& c = r.campos[i];
        s.append(i ? ",{\"posicao\":" : "{\"posicao\":").append(std::to_string(c.campo->pos));
        s.append(",\"tamanho\":").append(std::to_string(c.campo->len));
        s.append(",\"picture\":").append(json(picture(*c.campo))).append(",\"campo\":").append(json(c.campo->nome));
        s.append(",\"bruto\":").append(json(c.bruto)).append(",\"valor\":").append(json(c.valor));
        s.append(",\"defeito\":").append(c.defeito.empty() ? "null" : json(c.defeito)).append("}");
    }
    s.append("]}\n");
    std::cout.write(s.data(), static_cast<std::streamsize>(s.size()));
}

}  // namespace

int inspecionar(const Argumentos& args) {
    const ArgumentosArquivo a = argumentosArquivo(args, {"--layout", "--linha", "--formato"});
    const std::string formato = a.opcao("--formato").empty() ? "tabela" : a.opcao("--formato");
    if (formato != "tabela" && formato != "json")
        throw std::invalid_argument("formato \"" + formato + "\" desconhecido (use tabela ou json)");
    long so = 0;
    if (const std::string n = a.opcao("--linha"); !n.empty()) {
        try {
            so = std::stol(n);
        } catch (const std::exception&) {
            so = 0;
        }
        if (so <= 0) throw std::invalid_argument("--linha espera o número de uma linha do arquivo, não \"" + n + "\"");
    }
    const Escolha e = escolheLayout(a.arquivo, a.opcao("--layout"));
    if (formato == "tabela") {
        std::cout << "Arquivo: " << a.arquivo << "\n";
        std::cout << "Reconhecido: " << e.reconhecimento.formato << ", "
                  << (e.reconhecimento.retorno ? "retorno" : "remessa") << ", banco " << e.reconhecimento.banco << "\n";
        std::cout << "Layout: " << e.layout->nome() << "\n";
        if (!e.layout->completo)
            std::cout << "(o leitor descreve apenas os campos que lê; header e trailer aparecem pelo tipo de registro)\n";
        if (!e.alternativas.empty()) std::cout << "Também servem: " << e.alternativas << " (escolha com --layout)\n";
    }
    cnab::inspecao::LinhasArquivo arquivo(a.arquivo);
    std::string linha, saida;
    bool crlf = false;
    long n = 0;
    while (arquivo.proxima(linha, crlf)) {
        ++n;
        if (so != 0 && n != so) continue;
        RegistroLido r = inspeciona(*e.layout, linha, n);
        if (!crlf) r.defeitos.emplace_back("a linha não termina em CR LF");
        if (formato == "json") jsonLinha(r, saida);
        else tabela(r);
        if (so != 0) break;
    }
    if (so > n) throw ErroArquivo("O arquivo \"" + a.arquivo + "\" tem " + std::to_string(n) + " linhas; não há linha " +
                                  std::to_string(so) + ".");
    return 0;
}

}  // namespace quelvora::ferramenta
