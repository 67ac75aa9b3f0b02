#!/usr/bin/env python3
"""A local stand-in for the public CNPJ lookup, over HTTPS with a certificate the test made.

Usage: cnpj_service.py CERT KEY. Prints the port it listens on (127.0.0.1), then serves until
killed. The CNPJ in the path chooses the answer."""
import http.server
import json
import ssl
import sys
import time

COMPANY = {
    "status": "OK", "nome": "AÇÚCAR & CIA COMÉRCIO LTDA", "fantasia": "DOCES AÇÚCAR",
    "logradouro": "AVENIDA SÃO JOÃO", "numero": "1500", "complemento": "SALA 2",
    "bairro": "REPÚBLICA", "municipio": "SÃO PAULO", "cep": "01.035-100", "uf": "SP",
    "email": "contato@acucar.com.br", "telefone": "(11) 3333-4444",
}


def answer(cnpj):
    """(status, body bytes, delay in seconds) for a CNPJ."""
    if cnpj == "20000000000107":
        return 429, b'{"status":"ERROR","message":"Too many requests"}', 0
    if cnpj == "30000000000152":
        return 500, b"oops", 0
    if cnpj == "40000000000106":
        return 200, b"<html>manutencao</html>", 0
    if cnpj == "50000000000160":
        missing = dict(COMPANY)
        del missing["municipio"]
        return 200, json.dumps(missing).encode(), 0
    if cnpj == "60000000000113":
        long_phone = dict(COMPANY, telefone="(11) 1234-5678 / (11) 9876-5432 / (11) 5555-6666",
                          logradouro="RUA " + "MUITO " * 20 + "COMPRIDA")
        return 200, json.dumps(long_phone).encode(), 0
    if cnpj == "70000000000177":
        apostrophe = dict(COMPANY, municipio="SANTA BÁRBARA D'OESTE", nome="USINA D'OESTE LTDA")
        return 200, json.dumps(apostrophe).encode(), 0
    if cnpj == "80000000000120":
        return 200, json.dumps(COMPANY).encode(), 5
    return 200, json.dumps(dict(COMPANY, nome="EMPRESA " + cnpj)).encode(), 0


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        prefix = "/v1/cnpj/"
        if not self.path.startswith(prefix):
            self.send_error(404)
            return
        status, body, delay = answer(self.path[len(prefix):])
        time.sleep(delay)
        try:
            self.send_response(status)
            self.send_header("Content-Type", "application/json; charset=utf-8")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
            pass  # the client gave up waiting (the slow answer)

    def log_message(self, *args):
        pass


def main():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(sys.argv[1], sys.argv[2])
    server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
