#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/boleto/titulo.h"

namespace lumo {

// Owning list of titles: clearing or destroying the list destroys its titles.
class TListadeBoletos {
public:
    int Add(std::unique_ptr<TLbTitulo> titulo) {
        itens_.push_back(std::move(titulo));
        return static_cast<int>(itens_.size()) - 1;
    }
    TLbTitulo& operator[](int i) const { return *itens_.at(static_cast<std::size_t>(i)); }
    int Count() const { return static_cast<int>(itens_.size()); }
    void Clear() { itens_.clear(); }
    // Removes (and destroys) the titles for which `condicao` holds, keeping the others' order.
    template <class Condicao>
    void RemoverSe(Condicao&& condicao) {
        std::erase_if(itens_, [&condicao](const std::unique_ptr<TLbTitulo>& t) {
            return condicao(static_cast<const TLbTitulo&>(*t));
        });
    }

    // Removes (and destroys) the first `n` titles.
    void RemoverPrimeiros(int n) {
        itens_.erase(itens_.begin(), itens_.begin() + std::min(n, Count()));
    }

    auto begin() const { return itens_.begin(); }
    auto end() const { return itens_.end(); }

private:
    std::vector<std::unique_ptr<TLbTitulo>> itens_;
};

}  // namespace lumo
