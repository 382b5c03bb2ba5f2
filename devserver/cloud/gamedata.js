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
  'passive_skill5_lv', 'passive_skill6_lv', 'passive_skill7_lv', 'unique_skill_lv',
];
const GOLD = 10001;
const DIAMONDS = 10002;
const FATE = 10003;
const EVOLUTION_STONE = 10004;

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

function stageRow(stageId) {
  return tables.findRow('stageinfo', 'stageID', stageId);
}

module.exports = {
  HERO_CODES, CHARGE_SECONDS, MAX_BAG_SLOTS, MAX_HERO_LEVEL, MAX_AZIT_LEVEL, MAX_GRADE, DEFAULT_SKILLS,
  GOLD, DIAMONDS, FATE, EVOLUTION_STONE,
  maxFate, equipmentDefinition, gradeRow, isEquipmentNumber, stageRow,
};
