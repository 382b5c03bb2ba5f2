// The backend answers the start-up chain and one stage played end to end.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const { Client, settings, settingsFile, logRecordsFile } = require('./devserver_client');

test('status file points the game at the local server set', async () => {
  const response = await fetch(`${settings.resourceServerUrl}status_${settings.serverSet.server.prod.serverName}.json`);
  const [status] = await response.json();
  assert.equal(status.TARGET, 'prod');
  assert.equal(status.STATUS, 1);
  assert.ok(status.TARGET_RESOURCE_VERSION >= 42);
});

test('getServerVersion and getDataInfo answer before log-in', async () => {
  const client = new Client();
  assert.equal(await client.call('getServerVersion'), 40);
  const { attributes } = await client.call('getDataInfo');
  const file = attributes.json_azitlevelinfo;
  assert.equal(file.__type, 'File');
  const rows = await (await fetch(file.url)).json();
  assert.equal(rows[0].level, 1);
  assert.ok(rows[0].maxFate > 0);
  assert.equal(attributes.adventopenno, 1);
});

test('a new account starts with hero 20001, hideout level 1 and known items', async () => {
  const client = new Client();
  await client.signUpAndLogIn();
  const { user, equipment, time } = await client.call('afterLogin');
  assert.equal(user.objectId, client.userId);
  assert.equal(user.currentCharacterPointer.code, 20001);
  assert.equal(user.char20001.code, 20001);
  assert.equal(user.char20002, undefined);
  assert.equal(user.azitPointer.level, 1);
  assert.ok(Math.abs(time - Date.now() / 1000) < 60);
  const definitions = new Map((await client.table('equipbaseinfo')).map((row) => [row.equipNo, row]));
  assert.ok(equipment.length > 0);
  for (const item of equipment) assert.ok(definitions.has(item.equipNo), `item ${item.equipNo} is in the table`);
  const worn = equipment.find((item) => item.objectId === user.currentCharacterPointer.equipSlot1.objectId);
  assert.equal(definitions.get(worn.equipNo).equipSlot, 1);
});

test('a stage is entered and cleared for gold and experience', async () => {
  const client = new Client();
  await client.signUpAndLogIn();
  const { user } = await client.call('afterLogin');
  const stage = (await client.table('stageinfo')).find((row) => row.stageID === 1001);

  const started = await client.call('startGame', { stageId: 1001 });
  assert.equal(started.stamina, user.stamina - stage.useFate);
  assert.ok(started.stageInfo.some((row) => row.eventName === 'enemyShow' && row.value === 'boss'));
  assert.ok(started.itemList.length > 0);

  const result = await client.call('endGame', {
    stageId: 1001, earnedGold: 40, earnedExp: 20, gotItems: started.itemList,
    handBonus: true, gradeCount: 0, itemExpBonus: 0,
  });
  assert.equal(result.stageId, 1001);
  assert.equal(result.grade, 8);
  assert.equal(result.earnedGold, 40 + stage.gold);
  assert.ok(result.earnedExp > 20);
  assert.equal(result.gotItems.length, started.itemList.length);

  const after = await client.call('getUser_client');
  assert.equal(after.user.gold, user.gold + result.earnedGold);
  assert.equal(after.user.currentCharacterPointer.stages[0].clear_rank, 8);
  await assert.rejects(client.call('endGame', { stageId: 1001, earnedGold: 0, earnedExp: 0, gotItems: [], gradeCount: 0 }),
    /was not started/);
});

test('calls without a version or a session are refused', async () => {
  const client = new Client();
  const noVersion = await client.request('POST', 'functions/getServerVersion', {});
  assert.equal(noVersion.body.code, 107);
  await assert.rejects(client.call('afterLogin'), (err) => err.code === 209);
  await assert.rejects(client.call('devShiftClock', { userId: 'x', seconds: 1 }), (err) => err.code === 119);
  await assert.rejects(client.call('devSetCash', { userId: 'x', cash: 300 }), (err) => err.code === 119);
});

test('a client may link Facebook but not change its own gold', async () => {
  const client = new Client();
  await client.signUpAndLogIn();
  await client.call('afterLogin');
  const link = await client.request('PUT', `users/${client.userId}`, { facebook: { id: '42', access_token: 't', expiration_date: '2030-01-01T00:00:00Z' } });
  assert.equal(link.status, 200);
  const cheat = await client.request('PUT', `users/${client.userId}`, { gold: 999999 });
  assert.ok(cheat.body.error);
  const unlink = await client.request('PUT', `users/${client.userId}`, { facebook: null });
  assert.equal(unlink.status, 200);
});

test('the log sink keeps each posted record', async () => {
  const marker = `smoke-${Date.now()}`;
  const response = await fetch(`${settings.remoteLog.endpoint}/inputs/${settings.remoteLog.token}/tag/http/`, {
    method: 'POST', body: JSON.stringify({ name: 'startGame', params: { stageId: '1001' }, marker }),
  });
  assert.equal(response.status, 200);
  const records = fs.readFileSync(logRecordsFile, 'utf8').trim().split('\n').map((line) => JSON.parse(line));
  assert.ok(records.some((record) => record.marker === marker));
  const wrongToken = await fetch(`${settings.remoteLog.endpoint}/inputs/not-the-token/tag/http/`, { method: 'POST', body: '{}' });
  assert.equal(wrongToken.status, 403);
});

test('the development log-in creates a test account and finds it again', async () => {
  const { url, nickName, userKey } = settings.devServer;
  const post = async (path, body) => {
    const response = await fetch(`${url}/Login/${path}`, { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body) });
    return response.json();
  };
  assert.equal((await post('ReqCheckVersion', { Version: '1.0.0' })).Result, 'OK');
  const account = { NickName: nickName, UserKey: userKey, UserKeyType: 1 };
  const created = await post('ReqCreateUserProcessor', account);
  assert.ok(created.UID > 0);
  assert.equal((await post('ReqLoginProcessor', account)).UID, created.UID);
  assert.equal((await post('ReqUserInfoProcessor', { UID: created.UID })).NickName, nickName);
});

test('packs are served from the packs folder by their names only', async () => {
  const packsDir = path.join(path.dirname(settingsFile), 'packs');
  const pack = path.join(packsDir, 'ostravine_resouces_v50_eng.zip');
  fs.mkdirSync(packsDir, { recursive: true });
  fs.writeFileSync(pack, 'PK\x05\x06' + '\0'.repeat(18));
  try {
    const response = await fetch(`${settings.resourceServerUrl}ostravine_resouces_v50_eng.zip?a=${Math.floor(Date.now() / 1000)}`);
    assert.equal(response.status, 200);
    assert.equal(Buffer.from(await response.arrayBuffer()).length, 22);
  } finally {
    fs.unlinkSync(pack);
  }
  assert.equal((await fetch(`${settings.resourceServerUrl}ostravine_resouces_v50_eng.zip`)).status, 404);
  assert.equal((await fetch(`${settings.resourceServerUrl}..%2Fpg-password`)).status, 404);
  assert.equal((await fetch(`${settings.resourceServerUrl}tables/..%2F..%2Fconfig%2Fdevserver.json`)).status, 404);
});
