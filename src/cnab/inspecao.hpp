// Inspecting and validating a bank file with the library's own layout tables: the record tables the
// writers write with, and the field descriptions the return readers read with, turned into one
// list of fields per kind of line. Nothing here holds a position of its own: every position comes
// from a writer's table or a reader's description. A file is recognised by trying the layouts the
// library knows on its first lines; each line is matched to the record whose fixed texts it
// carries, and each field is shown raw, decoded, and marked when it breaks its picture.
#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cnab/campo.hpp"
#include "cnab/escritor.hpp"

namespace quelvora::cnab::retorno {
struct TabelaMotivos;
}

namespace quelvora::cnab::inspecao {

// What a field holds, as far as decoding it goes.
enum class Sentido : std::uint8_t {
    Texto,
    Numero,
    Data,        // DDMMAA or DDMMAAAA
    Valor,       // amount with two implied decimals
    Documento,   // CPF or CNPJ
    Motivos,     // a return's motive codes, decoded by the reader's table
    Ocorrencia,  // occurrence or instruction code
    Sequencial,  // the record's line number (record number in the batch for CNAB 240)
    Quantidade,  // a trailer's record count
    Fixo,        // a literal, blanks or zeros
};

struct CampoDescrito {
    std::uint16_t pos = 0;  // 1-based
    std::uint16_t len = 0;
    Pic pic = Pic::Alfa;
    std::string nome;            // as the table names it (column, computed field, constant)
    Sentido sentido = Sentido::Texto;
    std::string fixo;            // the literal the field must carry (Pic::Literal), in Windows-1252
    bool comLetras = false;      // a 9/Z field the bank's rule fills with letters too
    bool opcional = false;       // written only for some titles (blanks for the others)
    bool cpfSeguidoDeZeros = false;  // a 14-digit document that may hold a CPF followed by "000"
};

// A record's nosso número checked by its bank's rule: indexes into the record's fields.
struct NossoNumeroDescrito {
    RegraNossoNumero regra = RegraNossoNumero::Bradesco;
    std::size_t campo = 0;     // number followed by its check digit
    std::size_t carteira = 0;  // the wallet the rule weighs (when the rule takes one)
};

struct FormaDescrita {
    std::string nome;  // the record's name in its table
    Papel papel = Papel::Detalhe;
    std::uint16_t comprimento = 0;
    std::vector<CampoDescrito> campos;  // in position order; may leave stretches undescribed (readers)
    std::vector<NossoNumeroDescrito> nossoNumero{};
};

struct LayoutDescrito {
    std::string exportacao;  // export name of the writer or reader
    std::string variante;    // "CNAB 400", "CNAB 240, banco 341, layout 0" ...
    bool retorno = false;
    bool completo = true;    // every position of every record is described (the writers' tables)
    std::vector<FormaDescrita> formas;
    const retorno::TabelaMotivos* motivos = nullptr;
    std::int64_t banco = 0;  // a reader's bank (0: any, or a writer)
    std::vector<std::string> incoerencias{};  // declarations of the writer that name no field of its records

    [[nodiscard]] std::string nome() const { return exportacao + " (" + variante + ")"; }
    [[nodiscard]] bool cnab240() const;
};

// Every layout of every writer and reader of the catalogue, built once.
[[nodiscard]] const std::vector<LayoutDescrito>& layouts();

// One field of one line.
struct CampoLido {
    const CampoDescrito* campo = nullptr;
    std::string bruto;    // the characters as they stand, in UTF-8
    std::string valor;    // decoded: "R$ 1.234,56", "15/01/2027", "CNPJ 11.222.333/0001-81" ...
    std::string defeito;  // empty when the field keeps its picture
    bool digito = false;  // the defect is a check digit that does not match: the data's, not the layout's
};

struct RegistroLido {
    long linha = 0;
    const FormaDescrita* forma = nullptr;  // null: no record of the layout fits the line
    std::vector<CampoLido> campos;
    std::vector<std::string> defeitos;     // of the line as a whole (length, bytes)
};

// The record of the layout the line is (the one whose fixed texts it carries), or null.
[[nodiscard]] const FormaDescrita* formaDe(const LayoutDescrito& layout, std::string_view linha);
// The line read field by field with its record. `textos` false: only the defects (validation),
// without the raw and decoded texts of the fields.
[[nodiscard]] RegistroLido inspeciona(const LayoutDescrito& layout, std::string_view linha, long numero,
                                      bool textos = true);
// The same into `r`, whose strings keep their room from one line to the next (a file read line by
// line allocates nothing once the first lines are read).
void inspeciona(const LayoutDescrito& layout, std::string_view linha, long numero, RegistroLido& r, bool textos = true);

// How a file was recognised from its first lines.
struct Reconhecimento {
    std::string formato;  // "CNAB 400", "CNAB 444", "CNAB 240", or empty
    bool retorno = false;
    std::string banco;    // bank code as the header carries it
    std::vector<const LayoutDescrito*> candidatos;  // those that fit best, best first
};
// `pedido`: an export name the user chose (every layout of it is tried), or empty.
[[nodiscard]] Reconhecimento reconhece(const std::vector<std::string>& primeiras, std::string_view pedido);

// A file read line by line with constant memory.
class LinhasArquivo {
public:
    explicit LinhasArquivo(const std::string& caminho) : m_arquivo(caminho, std::ios::binary) {}

    [[nodiscard]] bool aberto() const { return m_arquivo.is_open(); }
    // The next line without its line end; `crlf`: it ended in CR LF. False at the end of the file.
    bool proxima(std::string& linha, bool& crlf);

private:
    std::ifstream m_arquivo;
};

// The first 20 lines of a file and its last 5 (for recognising it); empty when it cannot be read.
[[nodiscard]] std::vector<std::string> linhasDeAmostra(const std::string& caminho);

// One problem of a file, as validation reports it.
struct Problema {
    long linha = 0;          // 0: the file as a whole
    std::uint16_t pos = 0;   // 0: the line as a whole
    std::uint16_t len = 0;
    std::string campo;
    std::string texto;
};
[[nodiscard]] std::string formata(const Problema& p);

// Validates a remittance line by line with constant memory: record lengths, line ends, bytes,
// record order, line numbers, trailer counts and sums, dates, CPF/CNPJ, nosso número check digits
// (where the layout declares its bank's rule) and the fields' pictures.
class Validador {
public:
    using Relata = std::function<void(const Problema&)>;
    Validador(const LayoutDescrito& layout, Relata relata) : m_layout(layout), m_relata(std::move(relata)) {}

    // One line without its line end; `crlf`: it ended in CR LF.
    void linha(std::string_view bytes, bool crlf);
    // After the last line.
    void conclui();
    [[nodiscard]] long problemas() const { return m_problemas; }

private:
    void relata(long linha, std::uint16_t pos, std::uint16_t len, std::string campo, std::string texto);
    void ordem(const FormaDescrita& f, long n);
    void contagens(const RegistroLido& r, std::string_view bytes);

    const LayoutDescrito& m_layout;
    Relata m_relata;
    RegistroLido m_registro;  // reused line after line
    long m_linhas = 0;
    long m_problemas = 0;
    Papel m_anterior = Papel::Trailer;
    bool m_temAnterior = false;
    bool m_fimVisto = false;
    // CNAB 400 line numbers and the details' count and sum
    long m_detalhes = 0;
    std::int64_t m_soma = 0;
    // CNAB 240 batch counters
    long m_registrosLote = 0;
    long m_lotes = 0;
    long m_sequencialLote = 0;
};

}  // namespace quelvora::cnab::inspecao
