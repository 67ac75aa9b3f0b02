#!/usr/bin/env bash
# Writes the migration that loads the Brazilian municipalities (IBGE codes) from the data the
# npm package @brazilian-utils/brazilian-utils ships (MIT licence, LICENSE.brazilian-utils here).
# Run it again when the package publishes a newer list; the migration it writes is committed.
set -euo pipefail
version=${1:-2.4.0}
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../../db/migrations/0007_municipalities.sql"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && npm pack --silent "@brazilian-utils/brazilian-utils@$version" >/dev/null && tar xzf ./*.tgz)
node - "$work/package" "$version" >"$out" <<'JS'
const [dir, version] = process.argv.slice(2);
const { getMunicipalities } = require(`${dir}/dist/get-municipalities.cjs`);
const quote = (text) => `'${text.replace(/'/g, "''")}'`;
const byState = new Map();
for (const m of getMunicipalities()) {
    if (!/^\d{7}$/.test(m.code)) throw new Error(`unexpected code ${m.code}`);
    if (!byState.has(m.stateCode)) byState.set(m.stateCode, []);
    byState.get(m.stateCode).push(m);
}
const lines = [
    `-- The Brazilian municipalities with their IBGE codes, from @brazilian-utils/brazilian-utils ${version}`,
    '-- (MIT licence). Written by tools/municipalities/make-migration.sh; do not edit by hand.',
    '-- Rows a database holds already are kept as they are (their postal codes included).',
];
for (const state of [...byState.keys()].sort()) {
    const rows = byState.get(state).map((m) =>
        `  (${m.code}, ${m.code.slice(0, 2)}, ${quote(m.name)}, 1058, ${quote(state)}, 'BRASIL')`);
    lines.push('INSERT IGNORE INTO u_nfe_municipios (id, iduf, nome, codpais, uf, pais) VALUES');
    lines.push(rows.join(',\n') + ';');
}
process.stdout.write(lines.join('\n') + '\n');
JS
echo "wrote $out"
