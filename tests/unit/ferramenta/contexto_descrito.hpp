// A context file's reading written out as one text: every query member with its rows and columns,
// or the error that refused the file. Two readings are the same when their texts are equal.
#pragma once

#include <string>

#include "contexto_json.hpp"
#include "quelvora/erros.hpp"

namespace quelvora::ferramenta::teste {

// `le` gives the context (ContextoJson::deTexto or carrega).
template <class Le>
std::string descreve(Le&& le) {
    std::string t;
    try {
        auto c = le();
        t = "rgLayout " + std::to_string(c->rgLayout.ItemIndex) + "\n";
        const std::pair<const char*, RowSource*> membros[] = {
            {"qryRemessaCNAB400", c->qryRemessaCNAB400}, {"Q_ArquivoItau", c->Q_ArquivoItau},
            {"Q_ArquivoReal", c->Q_ArquivoReal},         {"Q_BradescoRegistro7", c->Q_BradescoRegistro7},
            {"Q_Parametros", c->Q_Parametros},           {"Q_Banco", c->Q_Banco},
            {"Q_DigitoKobold", c->Q_DigitoKobold},       {"Q_ObservacaoBoleto", c->Q_ObservacaoBoleto},
            {"Q_NotaTitulo", c->Q_NotaTitulo},           {"Q_PedidoTitulo", c->Q_PedidoTitulo},
            {"Q_ClienteAgenteTitulo", c->Q_ClienteAgenteTitulo}, {"Q_MensagemBoleto", c->Q_MensagemBoleto}};
        for (const auto& [nome, q] : membros) {
            if (q == nullptr) continue;
            t += std::string(nome) + ":\n";
            try {
                for (bool ha = q->first(); ha; ha = q->next()) {
                    for (int i = 0; i < q->columnCount(); ++i)
                        t += " " + std::string(q->columnName(i)) + "=" + (q->isNull(i) ? "<null>" : "[" + std::string(q->value(i)) + "]");
                    t += "\n";
                }
            } catch (const Erro& e) {
                t += " falha: " + std::string(e.what()) + "\n";
            }
        }
    } catch (const Erro& e) {
        t = "recusado: " + std::string(e.what());
    }
    return t;
}

inline std::string descreveContexto(const std::string& json, ContextoJson::Percurso percurso) {
    return descreve([&] { return ContextoJson::deTexto(json, {}, percurso); });
}
inline std::string descreveArquivo(const std::string& caminho, ContextoJson::Percurso percurso) {
    return descreve([&] { return ContextoJson::carrega(caminho, {}, percurso); });
}

}  // namespace quelvora::ferramenta::teste
