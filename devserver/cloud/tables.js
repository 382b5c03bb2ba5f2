// The sample data tables. Each file data/tables/<table>.json is published as
// "json_<table>" under a file name that changes with its content, so the
// client's cache fetches a table again exactly when it was edited.
'use strict';

const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const tablesDir = path.join(__dirname, '..', 'data', 'tables');

function loadTables() {
  const byName = new Map();
  for (const file of fs.readdirSync(tablesDir).sort()) {
    if (!file.endsWith('.json')) continue;
    const table = file.slice(0, -'.json'.length);
    const text = fs.readFileSync(path.join(tablesDir, file), 'utf8');
    const rows = JSON.parse(text);
    if (!Array.isArray(rows)) throw new Error(`table ${file} is not a list of rows`);
    const hash = crypto.createHash('sha1').update(text).digest('hex').slice(0, 12);
    byName.set(table, { table, key: `json_${table}`, fileName: `${table}_${hash}.json`, text, rows });
  }
  return byName;
}

const tables = loadTables();
const byFile = new Map([...tables.values()].map((t) => [t.fileName, t]));

function rows(table) {
  const entry = tables.get(table);
  if (!entry) throw new Error(`sample table ${table} is missing`);
  return entry.rows;
}

// The row whose column equals value (compared as numbers when both look numeric).
function findRow(table, column, value) {
  return rows(table).find((row) => row[column] === value || (row[column] !== undefined && String(row[column]) === String(value)));
}

module.exports = {
  all: () => [...tables.values()],
  rows,
  findRow,
  byFileName: (fileName) => byFile.get(fileName),
};
