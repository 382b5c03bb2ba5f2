// The older development log-in protocol under /Login/: a test account by key,
// answered with its user number. Accounts live in memory for one run.
'use strict';

const express = require('express');

function createDevLogin() {
  const router = express.Router();
  const byKey = new Map();
  const byUid = new Map();
  router.use(express.json({ limit: '16kb', type: () => true }));

  const account = (body) => {
    const { NickName, UserKey, UserKeyType } = body || {};
    if (typeof NickName !== 'string' || !/^\d{14}$/.test(String(UserKey)) || UserKeyType !== 1) return null;
    return { NickName, UserKey: String(UserKey) };
  };

  router.post('/ReqCheckVersion', (req, res) => res.json({ Result: 'OK', Version: '1.0.0' }));

  router.post('/ReqLoginProcessor', (req, res) => {
    const asked = account(req.body);
    if (!asked) return res.status(400).json({ Result: 'BAD_REQUEST' });
    const known = byKey.get(asked.UserKey);
    if (!known) return res.status(404).json({ Result: 'NO_USER' });
    res.json({ Result: 'OK', UID: known.UID });
  });

  router.post('/ReqCreateUserProcessor', (req, res) => {
    const asked = account(req.body);
    if (!asked) return res.status(400).json({ Result: 'BAD_REQUEST' });
    const known = byKey.get(asked.UserKey) || { ...asked, UID: byKey.size + 1 };
    byKey.set(known.UserKey, known);
    byUid.set(known.UID, known);
    res.json({ Result: 'OK', UID: known.UID });
  });

  router.post('/ReqUserInfoProcessor', (req, res) => {
    const known = byUid.get(req.body && req.body.UID);
    if (!known) return res.status(404).json({ Result: 'NO_USER' });
    res.json({ Result: 'OK', UID: known.UID, NickName: known.NickName });
  });

  return router;
}

module.exports = { createDevLogin };
