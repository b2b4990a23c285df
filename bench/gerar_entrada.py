#!/usr/bin/env python3
"""Writes a lumoboletos-cli input of N titles for bank 341 (for timing the CLI).

usage: gerar_entrada.py N [c400|c240] > entrada.json
"""
import json
import sys


def main() -> None:
    n = int(sys.argv[1]) if len(sys.argv) > 1 else 100_000
    layout = sys.argv[2] if len(sys.argv) > 2 else "c400"
    cedente = {
        "Nome": "Lumo Comercio de Pecas Ltda",
        "TipoInscricao": "pJuridica",
        "CNPJCPF": "11222333000181",
        "Agencia": "0057",
        "Conta": "12345",
        "ContaDigito": "7",
        "Logradouro": "Rua das Flores",
        "NumeroRes": "100",
        "Bairro": "Centro",
        "Cidade": "São Paulo",
        "UF": "SP",
        "CEP": "01001000",
    }
    out = sys.stdout
    out.write('{"Banco": "cobItau", "LayoutRemessa": %s, "Cedente": %s, "Titulos": [\n'
              % (json.dumps(layout), json.dumps(cedente, ensure_ascii=False)))
    for i in range(n):
        dia = 1 + i % 28
        titulo = {
            "Carteira": "109",
            "NossoNumero": str(i + 1),
            "NumeroDocumento": "DOC%07d" % (i + 1),
            "SeuNumero": str(i + 1),
            "Vencimento": "2025-%02d-%02d" % (1 + i % 12, dia),
            "DataDocumento": "2024-12-01",
            "DataProcessamento": "2024-12-01",
            "ValorDocumento": "%d.%02d" % (10 + i % 5000, i % 100),
            "Sacado": {
                "Pessoa": "pFisica",
                "NomeSacado": "Cliente %d da Silva" % i,
                "CNPJCPF": "12345678909",
                "Logradouro": "Avenida Brasil",
                "Numero": str(i % 1000),
                "Bairro": "Jardim América",
                "Cidade": "Campinas",
                "UF": "SP",
                "CEP": "13010000",
            },
        }
        out.write(json.dumps(titulo, ensure_ascii=False))
        out.write(",\n" if i + 1 < n else "\n")
    out.write("]}\n")


if __name__ == "__main__":
    main()
