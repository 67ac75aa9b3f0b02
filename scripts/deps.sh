#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running need.
# apt is only touched when something is missing, so a second run costs nothing.
set -euo pipefail

PKGS=(
    cmake ninja-build g++ ccache pkg-config
    qt6-base-dev qt6-base-dev-tools libqt6sql6-mysql qt6-translations-l10n
    mariadb-server-core mariadb-client
    libargon2-dev
    openssl ca-certificates python3   # the CNPJ lookup over HTTPS, and its test service
    qt6-serialport-dev                # the thermal printer on a serial port
    fonts-liberation2                 # the documents' fixed-pitch font, as wide as Courier New
    poppler-utils qpdf socat          # tests: the documents' PDF text, a serial port pair
    libcurl4-openssl-dev              # e-mail through the SMTP relay
    python3-aiosmtpd                  # tests: a local SMTP server
)

missing=()
for p in "${PKGS[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
    SUDO=
    [ "$(id -u)" -ne 0 ] && SUDO=sudo
    echo "Instalando pacotes: ${missing[*]}"
    $SUDO apt-get update
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
