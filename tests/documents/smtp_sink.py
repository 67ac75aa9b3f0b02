#!/usr/bin/python3
"""A local SMTP server for the e-mail tests, and a reader of the messages it kept.

smtp_sink.py serve FOLDER CERT KEY: listens on 127.0.0.1, prints its port, and keeps each
accepted message as FOLDER/N.eml with its envelope in FOLDER/N.json. It offers STARTTLS with
the given certificate, takes AUTH (only after STARTTLS) for relay@oficina.test with the
password "s3nh@ 'x", and refuses with 550 every recipient whose address starts with "recusado".

smtp_sink.py show FILE.eml FOLDER: prints the message as JSON (headers, text body,
attachments written into FOLDER)."""
import email
import email.policy
import json
import os
import socket
import ssl
import sys
import time

USER = b"relay@oficina.test"
PASSWORD = "s3nh@ 'x".encode()


def serve(folder, cert, key):
    from aiosmtpd.controller import Controller
    from aiosmtpd.smtp import AuthResult

    class Handler:
        count = 0

        async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
            if address.lower().startswith("recusado"):
                return "550 5.1.1 Mailbox unavailable"
            envelope.rcpt_tos.append(address)
            return "250 OK"

        async def handle_DATA(self, server, session, envelope):
            Handler.count += 1
            base = os.path.join(folder, str(Handler.count))
            with open(base + ".json", "w") as out:
                json.dump({"from": envelope.mail_from, "to": envelope.rcpt_tos,
                           "tls": session.ssl is not None}, out)
            with open(base + ".tmp", "wb") as out:
                out.write(envelope.original_content)
            os.rename(base + ".tmp", base + ".eml")
            return "250 Message accepted for delivery"

    def authenticator(server, session, envelope, mechanism, auth_data):
        return AuthResult(success=auth_data.login == USER and auth_data.password == PASSWORD)

    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    probe = socket.socket()
    probe.bind(("127.0.0.1", 0))
    port = probe.getsockname()[1]
    probe.close()
    controller = Controller(Handler(), hostname="127.0.0.1", port=port, tls_context=context,
                            authenticator=authenticator, auth_require_tls=True, auth_required=True)
    controller.start()
    print(port, flush=True)
    while True:
        time.sleep(3600)


def show(path, folder):
    with open(path, "rb") as source:
        message = email.message_from_binary_file(source, policy=email.policy.default)
    headers = {name: str(value) for name, value in message.items()}
    body = message.get_body(preferencelist=("plain",))
    attachments = []
    for number, part in enumerate(message.iter_attachments()):
        target = os.path.join(folder, "%d.bin" % number)
        with open(target, "wb") as out:
            out.write(part.get_payload(decode=True))
        attachments.append({"name": part.get_filename(), "type": part.get_content_type(), "path": target})
    print(json.dumps({"headers": headers, "body": body.get_content().replace("\r\n", "\n") if body else None,
                      "attachments": attachments}))


if __name__ == "__main__":
    if sys.argv[1] == "serve":
        serve(*sys.argv[2:5])
    else:
        show(*sys.argv[2:4])
