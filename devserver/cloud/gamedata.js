// Rules of the sample game that the cloud functions share, read from the sample tables.
'use strict';

const tables = require('./tables');

const HERO_CODES = [20001, 20002, 20003, 20004];
const CHARGE_SECONDS = 300;
const MAX_BAG_SLOTS = 500;
const MAX_HERO_LEVEL = 70;
const MAX_AZIT_LEVEL = 40;
const MAX_GRADE = 8;
const DEFAULT_SKILLS = [
  'active_skill1_lv', 'active_skill2_lv', 'active_skill3_lv', 'hyper_skill_lv',
  'passive_skill1_lv', 'passive_skill2_lv', 'passive_skill3_lv', 'passive_skill4_lv',
  'passive_skill5_lv', 'passive_skill6_lv', 'passive_skill7_lv', 'passive_skill8_lv', 'unique_skill_lv',
];
const DAY_SECONDS = 86400;
const GOLD = 10001;
const DIAMONDS = 10002;
const FATE = 10003;
const EVOLUTION_STONE = 10004;

// Daily counters (entries, gold purchases, attendance, tweet gift) turn over at 00:00 UTC.
function serverDay(seconds) {
  return Math.floor(seconds / DAY_SECONDS);
}

// Diamond price of the next bag expansion at each bag size.
function bagExpansionPrices() {
  return Array.from({ length: 47 }, (_, i) => ({ currentMax: 30 + 10 * i, needDia: 50 + 10 * i }));
}

function maxFate(azitLevel) {
  const row = tables.findRow('azitlevelinfo', 'level', azitLevel);
  return row ? row.maxFate : 0;
}

function equipmentDefinition(equipNo) {
  return tables.findRow('equipbaseinfo', 'equipNo', equipNo);
}

function gradeRow(grade) {
  return tables.findRow('equipgradeinfo', 'grade', grade);
}

function isEquipmentNumber(itemNo) {
  return String(itemNo).startsWith('3');
}

// A currency, or an equipment number of the tables.
function isKnownItem(itemNo) {
  return [GOLD, DIAMONDS, FATE, EVOLUTION_STONE].includes(itemNo) || (isEquipmentNumber(itemNo) && Boolean(equipmentDefinition(itemNo)));
}

function stageRow(stageId) {
  return tables.findRow('stageinfo', 'stageID', stageId);
}

module.exports = {
  HERO_CODES, CHARGE_SECONDS, MAX_BAG_SLOTS, MAX_HERO_LEVEL, MAX_AZIT_LEVEL, MAX_GRADE, DEFAULT_SKILLS,
  DAY_SECONDS, GOLD, DIAMONDS, FATE, EVOLUTION_STONE,
  serverDay, bagExpansionPrices, maxFate, equipmentDefinition, gradeRow, isEquipmentNumber, isKnownItem, stageRow,
};
