#!/usr/bin/env python3
"""A remittance of N lines for timing "quelvora inspecionar" and "quelvora validar": the header,
the details and the trailer of a golden Bradesco remittance, the details repeated and numbered."""
import sys

origem, destino, total = sys.argv[1], sys.argv[2], int(sys.argv[3])
linhas = open(origem, 'rb').read().split(b'\r\n')[:-1]
header, detalhes, trailer = linhas[0], linhas[1:-1], linhas[-1]
with open(destino, 'wb', buffering=1 << 20) as f:
    f.write(header + b'\r\n')
    for n in range(2, total):
        # the golden's made-up nosso número, with the digit of Bradesco's rule (carteira 09)
        d = detalhes[n % len(detalhes)].replace(b'00000004711P', b'000000047115')
        f.write(d[:394] + b'%06d' % (n % 1000000) + d[400:] + b'\r\n')
    f.write(trailer[:394] + b'%06d' % (total % 1000000) + b'\r\n')
