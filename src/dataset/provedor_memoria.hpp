// A provider over rows held in memory: search results, report data, datasets a screen fills
// itself. Changes are accepted and kept only in the dataset.
#pragma once

#include "dataset/provedor.hpp"

namespace quelvora::dataset {

class ProvedorMemoria : public DataSetProvider {
public:
    ProvedorMemoria() = default;
    ProvedorMemoria(QVector<Field> campos, QVector<Values> linhas)
        : m_campos(std::move(campos)), m_linhas(std::move(linhas)) {}
    void defineLinhas(QVector<Field> campos, QVector<Values> linhas) {
        m_campos = std::move(campos);
        m_linhas = std::move(linhas);
    }
    Result fetch(const QVariantMap&) override { return {m_campos, m_linhas}; }
    void apply(UpdateItem&, const QVector<Field>&) override {}

private:
    QVector<Field> m_campos;
    QVector<Values> m_linhas;
};

}  // namespace quelvora::dataset
