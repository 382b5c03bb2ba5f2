// The published sample tables agree with each other and with the stage scripts.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { Client, newPlayer } = require('./devserver_client');

async function allTables() {
  const client = new Client();
  const { attributes } = await client.call('getDataInfo');
  const tables = {};
  for (const [key, value] of Object.entries(attributes)) {
    if (value && value.__type === 'File') tables[key.replace(/^json_/, '')] = await (await fetch(value.url)).json();
  }
  return tables;
}

test('every table the game reads is published as a list of rows', async () => {
  const tables = await allTables();
  const expected = ['stageinfo', 'directinglist', 'equipbaseinfo', 'equipgradeinfo', 'equiplevelinfo', 'equipqualityinfo',
    'azitlevelinfo', 'stageresetinfo', 'skillinfo', 'enemydb', 'conditioninfo', 'stagecleargradeinfo', 'diarylist',
    'unlockcontents', 'villagenpcinfo', 'bginfo', 'buycashinfo', 'buyfateinfo', 'buygoldinfo', 'lvuppkginfo', 'adgiftinfo',
    'randomboxinfo', 'charbaseinfo', 'skilluiinfo', 'skilllevelinfo', 'specialequipsinfo', 'twitterinfo',
    'couponmissioninfo', 'rollbookinfo'];
  for (const code of [20001, 20002, 20003, 20004]) expected.push(`charlevelinfo_${code}`, `charskilllevelinfo_${code}`);
  for (const name of expected) assert.ok(Array.isArray(tables[name]) && tables[name].length > 0, `${name} has rows`);
});

test('item numbers, enemies, maps and cut-scenes that tables name all exist', async () => {
  const t = await allTables();
  const items = new Set(t.equipbaseinfo.map((r) => r.equipNo));
  const enemies = new Set(t.enemydb.map((r) => r.enemyNo));
  const maps = new Set(t.bginfo.map((r) => r.folderName));
  const scenes = new Set(t.directinglist.map((r) => r.directingID));
  for (const stage of t.stageinfo) {
    assert.ok(maps.has(stage.map), `map of stage ${stage.stageID}`);
    if (stage.openDirectingId !== '-') assert.ok(scenes.has(stage.openDirectingId), `cut-scene of stage ${stage.stageID}`);
    if (stage.unlockStageID !== -1) assert.ok(t.stageinfo.some((s) => s.stageID === stage.unlockStageID), `unlock of stage ${stage.stageID}`);
    // A drop column may name several items ("31002,32001").
    for (let k = 1; k <= 5; k++) {
      for (const no of String(stage[`dropItem${k}`] ?? '').match(/\d+/g) || []) {
        if (Number(no)) assert.ok(items.has(Number(no)), `drop ${k} of stage ${stage.stageID}`);
      }
    }
  }
  for (const row of t.specialequipsinfo) {
    assert.ok(items.has(row.equipNo));
    for (let k = 1; k <= 3; k++) {
      assert.ok(t.stageinfo.some((s) => s.stageID === row[`getStageID${k}`]), `drop stage ${k} of special ${row.equipNo}`);
    }
  }
  assert.ok(scenes.has(1), 'the opening cut-scene has a row');

  const player = await newPlayer();
  const today = new Date().getUTCDay() + 1;
  const open = (s) => s.unlockStageID === -1 && (s.week === 0 || s.week === today) && [20000, 20001].includes(s.char);
  for (const stage of t.stageinfo.filter(open)) {
    const started = await player.call('startGame', { stageId: stage.stageID });
    for (const row of started.stageInfo.filter((r) => r.eventName === 'enemyShow')) assert.ok(enemies.has(Number(row.enemyNo)));
    for (const drop of started.itemList) {
      const no = Number(drop.itemNo);
      assert.ok(items.has(no) || no === 10004, `boss drop ${no}`);
    }
  }
});

test('every grade and level an item can reach has its rows', async () => {
  const t = await allTables();
  for (const grade of t.equipgradeinfo) {
    for (let level = 0; level <= grade.maxLevel + 20; level++) {
      const row = t.equiplevelinfo.find((r) => r.materialGrade === grade.grade && r.materialLevel === level);
      assert.ok(row, `level row for grade ${grade.grade} level ${level}`);
    }
  }
  for (let quality = 0; quality <= 6; quality++) assert.ok(t.equipqualityinfo.some((r) => r.quality === quality));
  for (const code of [20001, 20002, 20003, 20004]) {
    assert.deepEqual(t[`charlevelinfo_${code}`].map((r) => r.level), Array.from({ length: 70 }, (_, i) => i + 1));
  }
  assert.deepEqual(t.azitlevelinfo.map((r) => r.level), Array.from({ length: 40 }, (_, i) => i + 1));
  assert.deepEqual(t.rollbookinfo.map((r) => r.rollCount), Array.from({ length: 30 }, (_, i) => i + 1));
  assert.ok(t.buygoldinfo.length >= 200);
});

test('the notice banners: one due, one over, one to come, one without a link, each picture served', async () => {
  const client = new Client();
  const { attributes } = await client.call('getDataInfo');
  const banners = attributes.eventpopup;
  const files = `${new URL(attributes.json_stageinfo.url).origin}/`;
  assert.equal(banners.length, 4);
  const form = /^\d{4}\/\d{2}\/\d{2} \d{2}:\d{2}$/;
  for (const banner of banners) {
    assert.match(banner.start, form);
    assert.match(banner.end, form);
    const picture = await fetch(`${files}${banner.imagefile}?a=1`);
    assert.equal(picture.status, 200, banner.imagefile);
    assert.equal(picture.headers.get('content-type'), 'image/png');
  }
  assert.equal(banners.filter((b) => b.url === '').length, 1);
  const bad = await fetch(`${files}..%2Fstatus.json`);
  assert.equal(bad.status, 404);
});

test('townspeople rows name scenery objects of the village street', async () => {
  const t = await allTables();
  const street = new Set(['npc_postchild', 'npc_boy01', 'npc_girl01', 'npc_dodo', 'npc_quest']);
  for (const row of t.villagenpcinfo) assert.ok(street.has(row.tag), row.tag);
});
