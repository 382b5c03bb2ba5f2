// Stage scripts and boss drops, kept on the server: data/stages/<stageID>.json.
'use strict';

const fs = require('fs');
const path = require('path');

const stagesDir = path.join(__dirname, '..', 'data', 'stages');
const scripts = new Map();
for (const file of fs.readdirSync(stagesDir)) {
  const match = /^(\d+)\.json$/.exec(file);
  if (match) scripts.set(Number(match[1]), JSON.parse(fs.readFileSync(path.join(stagesDir, file), 'utf8')));
}

function script(stageId) {
  return scripts.get(stageId);
}

// The most gold and experience the enemies of a stage can give.
function totals(stageId) {
  let gold = 0;
  let exp = 0;
  for (const row of script(stageId).stageInfo) {
    if (row.eventName !== 'enemyShow') continue;
    gold += Number(row.gold) || 0;
    exp += Number(row.exp) || 0;
  }
  return { gold, exp };
}

module.exports = { script, totals };
