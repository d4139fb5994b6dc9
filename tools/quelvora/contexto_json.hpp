// Context files: a remittance context as one JSON object. "rgLayout" is the layout index; every
// other key is a query member (qryRemessaCNAB400, Q_BradescoRegistro7, Q_Banco, ...) holding an
// array of rows, each an object of column name -> text (or null). A query's rows are its result
// whatever parameters the writer sets, except that a row with a column named after a parameter
// answers only for that parameter's value (the per-title lookups of the boleto message). A member
// given as {"erro": "<message>"} is a query that fails with that database message.
//
// The file is read in pieces and parsed on demand, row by row, without a document tree: a query
// keeps its rows' texts one after the other and, per row and column, where each lies, so a large
// remittance costs about three quarters of its file's size in memory.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "quelvora/remessa.hpp"

namespace quelvora::ferramenta {

class ContextoJson : public TF_ArquivoRemessaDetalhe {
public:
    // Called once the file's outline and members are read, before any row is built: the layout
    // index and the number of rows of each query member. May throw to refuse the file. (A row may
    // still be found malformed after it.)
    using Contagem = std::function<void(int rgLayout, const std::map<std::string, std::size_t>& linhas)>;

    // How the text is parsed. porLinhas, the tool's: by its outline, each row on its own, falling
    // back to the whole document when the outline is unusual or a part is malformed. For tests that
    // compare them: documentoInteiro, always as one document; soPorLinhas, by the outline only (a
    // text it does not take is refused). Where they read a text, they give the same context.
    enum class Percurso { porLinhas, documentoInteiro, soPorLinhas };

    // Reads the file; throws quelvora::Erro with a message on any malformed content.
    static std::unique_ptr<ContextoJson> carrega(const std::string& caminho, const Contagem& contagem = {},
                                                 Percurso percurso = Percurso::porLinhas);
    static std::unique_ptr<ContextoJson> deTexto(const std::string& json, const Contagem& contagem = {},
                                                 Percurso percurso = Percurso::porLinhas);
    ~ContextoJson() override;

    // Leaves open, of the title queries (qryRemessaCNAB400, Q_ArquivoItau, Q_ArquivoReal), only the
    // one named: the one the writer declares, as the generation step opens only that one.
    void abreSomente(std::string_view consulta);

    struct Fonte;
    // The query members read, by name, in the file's order.
    using Consultas = std::vector<std::pair<std::string, std::unique_ptr<RowSource>>>;

private:
    ContextoJson();
    static std::unique_ptr<ContextoJson> le(Fonte& fonte, const Contagem& contagem, Percurso percurso);
    // Takes the layout index (when the file gives one) and the queries read.
    void instala(std::optional<int> layout, Consultas consultas);

    std::map<std::string, std::unique_ptr<RowSource>> m_consultas;
};

}  // namespace quelvora::ferramenta
