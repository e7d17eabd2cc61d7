// Girdo in the browser: the page around the WebAssembly core. The model, its
// edits and undo, the analysis, the drawings (SVG from the core's Canvas code),
// the results table and the output files all come from the core; this file
// only turns clicks and forms into calls, and results into the page.
'use strict';

(() => {
  const TEXTS = {
    en: {
      tagline: 'Continuous beam of 32 elements, analysed in your browser',
      language: '日本語',
      open: 'Open…',
      examples: 'Examples',
      choose: 'choose…',
      ex_simply_supported: 'simply supported, uniform load',
      ex_cantilever: 'cantilever, tip force',
      ex_two_span: 'two spans, point load',
      ex_propped: 'propped, hinge, spring, moment',
      undo: 'Undo',
      redo: 'Redo',
      clear: 'Clear',
      analyse: 'Analyse',
      model: 'Model',
      sketch_label: 'Model sketch: click to edit supports, loads and rigidities',
      tab_support: 'Supports',
      tab_distrib: 'Distributed load',
      tab_rigidity: 'Rigidity',
      tab_forces: 'Concentrated forces',
      results: 'Results',
      deflection: 'Deflection w/L',
      shear: 'Shear force S L²/EIo',
      moment: 'Bending moment M L/EIo',
      moment_down: 'positive M drawn below the axis',
      moment_up: 'positive M drawn above the axis',
      reactions_peaks: 'Support reactions (upward, clockwise positive) and peak values',
      reaction_force: 'Force S L²/EIo',
      reaction_moment: 'Moment M L/EIo',
      quantity: 'Quantity',
      peak: 'Value',
      at: 'at x/L',
      element: 'Element',
      node: 'Node',
      table_caption: 'End displacements and forces of every element, as Girdo.dat prints them',
      downloads: 'Downloads',
      downloads_note: 'The result files of the last analysis, while the model is unchanged; the setup file of the model as it is now.',
      privacy: 'Everything runs in this page: nothing you do is sent anywhere, and once loaded the page also works offline.',
      drop: 'Drop a .gdo setup file to open it',
      out_of_date: 'The results shown are of the model before its last change: press Analyse (or Enter) to analyse again.',
      welcome: 'Click the sketch to set supports and loads, or open an example; then Analyse.',
      hint_support: 'Click: supports, hinge and spring at node {n}',
      hint_forces: 'Click: concentrated forces at node {n}',
      hint_distrib: 'Click or drag: distributed load from node {n}',
      hint_rigidity: 'Click or drag: rigidity from node {n}',
      only_http: 'only http and https links are read',
      fetch_failed: 'it could not be fetched',
      starting: 'Starting…',
      core_failed: 'The page could not start its WebAssembly core: ',
      copy_link: 'Copy link to this model',
      link_copied: 'The link to this model is copied: opening it rebuilds the model exactly.',
      link_shown: 'Copy this link to the model (the browser did not let the page copy it):',
      bad_model_link: 'This link does not hold a model the page can read; the model is as it was.',
      restored: 'The model and its undo history are back as this browser kept them.',
      loading: 'Loading the setup file {link}…',
      cancel: 'Cancel',
      cancelled: 'Loading {link} was cancelled; the model is as it was.',
      timed_out: 'no answer for {s} seconds: given up',
      ask_title: 'Replace the model?',
      ask_text: 'The model on the page has edits that are not in a file or a link. Open {what} instead? The model now stays one Undo away.',
      ask_open: 'Open it',
      ask_keep: 'Keep my model',
      ask_link: 'the model of this link',
      kept_note: 'This browser keeps the model and its undo history; the page asks before leaving while edits are in no file or link.',
      support_at_node: 'Support at this node',
      opt_pin: 'Pin (deflection held)',
      opt_rotation: 'Rotation held',
      opt_fixed: 'Fixed end',
      opt_spring: 'Spring',
      spring_value: 'Spring k L³/EIo',
      opt_hinge: 'Hinge',
      readout_note: 'Point at a diagram, or touch it, to read its value there; or Tab to it and step from node to node with the arrow keys (Home, End: the ends).',
      deflection_figure: 'Deflection line with the support reactions, labelled span by span',
      shear_figure: 'Shear force diagram, labelled at the supports and span by span',
      moment_figure: 'Bending moment diagram, labelled at the supports and span by span',
      page_figure: 'Results page',
      load_caption: 'The model as the results page draws it',
      load_figure: 'The model: loads with their values, supports, springs, hinges, node numbers and the rigidity strip',
      print: 'Print the results page…',
      unreliable_mark: 'not reliable',
      unreliable_figure: '{figure}: not reliable, the results miss equilibrium (see the message line)',
    },
    ja: {
      tagline: '32要素の連続はりをブラウザで解析',
      language: 'English',
      open: '開く…',
      examples: '例題',
      choose: '選択…',
      ex_simply_supported: '単純支持・等分布荷重',
      ex_cantilever: '片持ちはり・先端集中荷重',
      ex_two_span: '2径間連続はり・集中荷重',
      ex_propped: '固定と単純支持・ヒンジ・バネ・モーメント',
      undo: '元に戻す',
      redo: 'やり直し',
      clear: 'クリア',
      analyse: '解析',
      model: 'モデル',
      sketch_label: '問題設定：クリックで支持・外力・曲げ剛性を設定',
      tab_support: '支持条件',
      tab_distrib: '分布外力',
      tab_rigidity: '曲げ剛性',
      tab_forces: '集中外力',
      results: '結果',
      deflection: '変位 w/L',
      shear: 'せん断力 SL²/EI',
      moment: '曲げモーメント ML/EI',
      moment_down: '正の M を軸の下に表示',
      moment_up: '正の M を軸の上に表示',
      reactions_peaks: '支点反力（上向き・時計回りが正）と最大値・最小値',
      reaction_force: '反力 SL²/EI',
      reaction_moment: '反モーメント ML/EI',
      quantity: '量',
      peak: '値',
      at: '位置 x/L',
      element: '要素',
      node: '節点',
      table_caption: '各要素の両端の変位と力（Girdo.dat と同じ数値）',
      downloads: 'ダウンロード',
      downloads_note: '結果のファイルは最後の解析のもの（モデルを変更していない間）．設定ファイルは現在のモデルです．',
      privacy: 'すべてこのページの中で動きます．操作した内容はどこにも送られません．一度読み込めばオフラインでも使えます．',
      drop: '.gdo 設定ファイルをドロップして開く',
      out_of_date: '表示中の結果は変更前のモデルのものです．「解析」ボタン（または Enter）で解析し直してください．',
      welcome: 'スケッチをクリックして支持と外力を設定するか，例題を開いてから「解析」を押してください．',
      hint_support: 'クリック：節点 {n} の支持条件・ヒンジ・バネ',
      hint_forces: 'クリック：節点 {n} の集中外力',
      hint_distrib: 'クリックまたはドラッグ：節点 {n} からの分布外力',
      hint_rigidity: 'クリックまたはドラッグ：節点 {n} からの曲げ剛性',
      only_http: 'http と https のリンクだけを読みます',
      fetch_failed: '取得できませんでした',
      starting: '起動中…',
      core_failed: 'WebAssembly の計算部を起動できません：',
      copy_link: 'このモデルへのリンクをコピー',
      link_copied: 'このモデルへのリンクをコピーしました．開くと同じモデルがそのまま再現されます．',
      link_shown: 'このモデルへのリンクです（ブラウザがコピーを許しませんでした）：',
      bad_model_link: 'このリンクのモデルは読めません．モデルは変えていません．',
      restored: 'このブラウザに保存されていたモデルと元に戻す履歴を復元しました．',
      loading: '設定ファイル {link} を読み込み中…',
      cancel: '中止',
      cancelled: '{link} の読み込みを中止しました．モデルは変えていません．',
      timed_out: '{s} 秒間応答がないため中止しました',
      ask_title: 'モデルを置き換えますか？',
      ask_text: 'ページのモデルには，ファイルにもリンクにもなっていない変更があります．代わりに {what} を開きますか？ 今のモデルは「元に戻す」で戻せます．',
      ask_open: '開く',
      ask_keep: '今のモデルを残す',
      ask_link: 'このリンクのモデル',
      kept_note: 'モデルと元に戻す履歴はこのブラウザに保存されます．ファイルにもリンクにもなっていない変更があるときは，ページを離れる前に確認します．',
      support_at_node: 'この節点の支持',
      opt_pin: 'ピン（たわみ固定）',
      opt_rotation: 'たわみ角固定',
      opt_fixed: '固定端',
      opt_spring: 'バネ支持',
      spring_value: 'バネ定数 kL³/EI',
      opt_hinge: 'ヒンジ',
      readout_note: '図の上を指すか触れると，その位置の値を表示します．Tab で図に移り，矢印キーで節点ごとに進めます（Home，End：両端）．',
      deflection_figure: '変位図と支点反力（径間ごとの値つき）',
      shear_figure: 'せん断力図（支点と径間ごとの値つき）',
      moment_figure: '曲げモーメント図（支点と径間ごとの値つき）',
      page_figure: '結果のページ',
      load_caption: '結果のページに描かれるモデル',
      load_figure: 'モデル：値つきの外力，支持，バネ，ヒンジ，節点番号，曲げ剛性',
      print: '結果のページを印刷…',
      unreliable_mark: '信頼できません',
      unreliable_figure: '{figure}：信頼できません．結果はつり合っていません（メッセージ欄を参照）',
    },
  };

  const SKETCH_WIDTH = 6880;
  const SKETCH_HEIGHT = 1095;
  // The downloads of the last run; the run's own files join them from the
  // core's table (addRunFileButtons).
  const RESULT_FILES = ['girdo-page.svg', 'girdo-diagrams.svg', 'girdo-results.csv'];
  const FIGURES = ['deflection_figure', 'shear_figure', 'moment_figure'];
  let setupCopy = '';  // the run's copy of the setup: given of the model as it is now
  // Where the page keeps the model and its undo history (one entry, JSON).
  const STORE = 'girdo.model';
  // A setup link that sends nothing for this long is given up.
  const LINK_SILENCE_SECONDS = 15;

  const $ = (selector) => document.querySelector(selector);
  const $$ = (selector) => Array.from(document.querySelectorAll(selector));

  let core = null;   // the WebAssembly module
  let girdo = null;  // its Girdo object: the session
  const state = {
    tool: 'support',
    node: 1,        // the node of the support and force forms (Bnode)
    from: 1,        // the run of the range forms (Brange)
    to: 33,
    shown: null,    // the support form as it was shown for its node
    message: null,  // the page text in the message line {key, kind, vars}, if it is one
    runs: 0,        // analyses asked for
    unreliable: false,  // the results in view fail their check of the equations
    drag: null,
    loading: null,  // the setup link being read: {link, controller}
  };

  // ---- texts -------------------------------------------------------------

  const lang = () => (girdo && girdo.language() === 0 ? 'ja' : 'en');
  const t = (key, vars = {}) => {
    let text = TEXTS[lang()][key] ?? TEXTS.en[key] ?? key;
    for (const [name, value] of Object.entries(vars)) text = text.replace(`{${name}}`, value);
    return text;
  };
  // A message of the core's table without the blanks that align it in the
  // desktop's message line.
  const msg = (i) => girdo.message(i).replace(/^[\s\u3000]+|[\s\u3000]+$/g, '');

  function initialLanguage() {
    const saved = localStorage.getItem('girdo.lang');
    if (saved === 'ja' || saved === 'en') return saved;
    const first = (navigator.languages && navigator.languages[0]) || navigator.language || 'en';
    return first.toLowerCase().startsWith('ja') ? 'ja' : 'en';
  }

  function applyTexts() {
    document.documentElement.lang = lang();
    for (const el of $$('[data-text]')) el.textContent = t(el.dataset.text);
    for (const el of $$('[data-msg]')) el.textContent = msg(Number(el.dataset.msg));
    for (const tab of $$('.tabs [data-tool]')) tab.textContent = t('tab_' + tab.dataset.tool);
    const language = $('#language');
    language.textContent = t('language');
    language.lang = lang() === 'ja' ? 'en' : 'ja';
    language.title = msg(6);
    $('#sketch').setAttribute('aria-label', t('sketch_label'));
    nameFigures();
    if (girdo) renderLoadSketch();
    $('#version').textContent = msg(0);
    renderMomentSign();
    if (state.message) showText(state.message.key, state.message.kind, state.message.vars);
  }

  // ---- messages ------------------------------------------------------------

  // The message line: information, a warning or an error, each with its own
  // look; hidden while it has nothing to say.
  function showMessage(text, kind = 'info', beeps = 0) {
    state.message = null;
    const line = $('#message');
    line.textContent = text.replace(/^[ \u3000]+/, '');
    line.dataset.kind = kind;
    line.hidden = line.textContent === '';
    line.classList.remove('flash');
    if (beeps > 0) {
      void line.offsetWidth;  // restart the animation
      line.classList.add('flash');
    }
  }

  // A page text in the message line, which follows a switch of language.
  function showText(key, kind = 'info', vars = {}) {
    showMessage(t(key, vars), kind);
    state.message = { key, kind, vars };
  }

  // Why a form's edit was refused, in the core's words, under the form.
  function showRefusal(form, outcome) {
    const line = form.querySelector('.form-error');
    line.textContent = outcome && outcome.refused ? outcome.message : '';
    line.classList.remove('flash');
    if (line.textContent) {
      void line.offsetWidth;
      line.classList.add('flash');
    }
  }

  // ---- the model sketch ---------------------------------------------------

  const isRunTool = (tool) => tool === 'distrib' || tool === 'rigidity';

  function renderSketch() {
    const range = isRunTool(state.tool);
    const red = range ? state.from : state.node;
    const blue = range ? state.to : 0;
    $('#sketch').innerHTML = girdo.sketchSvg(red, blue);
  }

  // The model drawn as on the results page, after every change of the model
  // or the language.
  function renderLoadSketch() {
    const box = $('#load-sketch');
    box.innerHTML = girdo.loadSketchSvg();
    const svg = box.querySelector('svg');
    if (!svg) return;
    svg.setAttribute('role', 'img');
    svg.setAttribute('aria-label', t('load_figure'));
  }

  // The node numbers under the sketch, each under its node.
  function renderNodeNumbers() {
    const ns = 'http://www.w3.org/2000/svg';
    const numbers = $('#sketch-nodes');
    for (let n = 1; n <= 33; n++) {
      const text = document.createElementNS(ns, 'text');
      text.setAttribute('x', String(200 * n + 40));
      text.setAttribute('y', '140');
      text.textContent = String(n);
      numbers.appendChild(text);
    }
  }

  // Twips of the sketch under the pointer.
  function sketchPoint(event) {
    const box = $('#sketch').getBoundingClientRect();
    return {
      x: ((event.clientX - box.left) / box.width) * SKETCH_WIDTH,
      y: ((event.clientY - box.top) / box.height) * SKETCH_HEIGHT,
    };
  }

  function onSketchDown(event) {
    if (event.button !== 0) return;
    state.drag = sketchPoint(event);
    $('#sketch').setPointerCapture(event.pointerId);
    event.preventDefault();
  }

  // What the press and its release chose (the core's rules of the sketch).
  function onSketchUp(event) {
    const down = state.drag;
    state.drag = null;
    if (!down) return;
    const pick = girdo.sketchPick(down.x, down.y, sketchPoint(event).x, event.shiftKey,
      state.tool, state.from, state.to);
    if (!pick.tool) return;
    if (isRunTool(pick.tool)) {
      state.from = pick.from;
      state.to = pick.to;
    } else {
      state.node = pick.node;
    }
    selectTool(pick.tool, true);
  }

  function onSketchMove(event) {
    const p = sketchPoint(event);
    const pick = girdo.sketchPick(p.x, p.y, p.x, false, '', state.from, state.to);
    const n = isRunTool(pick.tool) ? pick.from : pick.node;
    $('#hint').textContent = t('hint_' + pick.tool, { n: String(n) });
  }

  // ---- the forms -----------------------------------------------------------

  const form = (tool) => $('#form-' + tool);

  function selectTool(tool, focus = false) {
    state.tool = tool;
    for (const tab of $$('.tabs [data-tool]')) {
      const selected = tab.dataset.tool === tool;
      tab.setAttribute('aria-selected', String(selected));
      tab.tabIndex = selected ? 0 : -1;
    }
    for (const f of $$('form.tool')) {
      f.hidden = f.dataset.tool !== tool;
      f.closest('[role=tabpanel]').hidden = f.hidden;
    }
    for (const f of $$('form.tool')) showRefusal(f, null);
    renderForms();
    renderSketch();
    if (focus) {
      const target = form(tool).querySelector(tool === 'support' ? 'input[name=node]' : '.value');
      if (target) target.focus({ preventScroll: true });
    }
  }

  function renderForms() {
    renderSupportForm();
    const f = form('forces');
    f.elements.node.value = state.node;
    const forces = girdo.forceForm(state.node);
    f.elements.shear.value = forces.shear;
    f.elements.moment.value = forces.moment;
    f.elements.shear.disabled = !forces.shearOpen;
    f.elements.moment.disabled = !forces.momentOpen;
    for (const tool of ['distrib', 'rigidity']) {
      const r = form(tool);
      r.elements.from.value = state.from;
      r.elements.to.value = state.to;
      r.elements.value.value = girdo.runValueText(tool, state.from, state.to);
    }
  }

  function supportFormNow() {
    const f = form('support');
    const checked = f.querySelector('input[name=option]:checked');
    return {
      option: checked ? Number(checked.value) : -1,
      hinge: f.elements.hinge.checked,
      spring: f.elements.spring.value,
    };
  }

  function renderSupportForm() {
    const f = form('support');
    f.elements.node.value = state.node;
    state.shown = girdo.shownSupport(state.node);
    for (const radio of f.querySelectorAll('input[name=option]')) {
      radio.checked = Number(radio.value) === state.shown.option;
    }
    f.elements.hinge.checked = state.shown.hinge;
    f.elements.spring.value = state.shown.spring;
    updateSupportChoices();
  }

  // The choices the node offers with the form as it stands; an option it does
  // not offer is unselected.
  function updateSupportChoices() {
    const f = form('support');
    const now = supportFormNow();
    const choices = girdo.choices(state.node, now);
    const offered = girdo.offeredOnly(state.node, now);
    for (const radio of f.querySelectorAll('input[name=option]')) {
      radio.disabled = !choices.option[Number(radio.value)];
      if (Number(radio.value) === now.option && offered.option !== now.option) radio.checked = false;
    }
    f.elements.hinge.disabled = !choices.hinge;
  }

  // A refused edit keeps what the user typed, to be put right.
  function edited(f, outcome) {
    showRefusal(f, outcome);
    if (outcome.refused) return;
    if (outcome.changed) modelChanged(true);
    else renderForms();
  }

  function nodeBox(f) {
    f.elements.node.addEventListener('change', () => {
      state.node = girdo.nodeFromText(f.elements.node.value);
      showRefusal(f, null);
      renderForms();
      renderSketch();
    });
  }

  function wireForms() {
    const support = form('support');
    nodeBox(support);
    for (const input of support.querySelectorAll('input[name=option], input[name=hinge]')) {
      input.addEventListener('change', updateSupportChoices);
    }
    support.addEventListener('submit', (e) => {
      e.preventDefault();
      edited(support, girdo.setSupport(state.node, state.shown, supportFormNow()));
    });
    support.elements.reset.addEventListener('click', () => {
      edited(support, girdo.resetSupport(state.node));
    });

    const forces = form('forces');
    nodeBox(forces);
    forces.addEventListener('submit', (e) => {
      e.preventDefault();
      // A disabled box keeps its load.
      const text = (input) => (input.disabled ? null : input.value);
      edited(forces, girdo.setForces(state.node, text(forces.elements.shear),
        text(forces.elements.moment)));
    });

    for (const tool of ['rigidity', 'distrib']) {
      const r = form(tool);
      ['from', 'to'].forEach((name, end) => {
        r.elements[name].addEventListener('change', () => {
          const choice = girdo.runWithNodeText(state.from, state.to, end, r.elements[name].value);
          state.from = choice.from;
          state.to = choice.to;
          showRefusal(r, choice);
          renderForms();
          renderSketch();
        });
      });
      r.addEventListener('submit', (e) => {
        e.preventDefault();
        edited(r, girdo.setRun(tool, state.from, state.to, r.elements.value.value));
      });
    }

    // The tabs as one stop of the Tab key; the arrow keys, Home and End
    // move between them and show their form.
    const tabs = $$('.tabs [data-tool]');
    tabs.forEach((tab, i) => {
      tab.addEventListener('click', () => selectTool(tab.dataset.tool));
      tab.addEventListener('keydown', (e) => {
        const to = { ArrowRight: i + 1, ArrowDown: i + 1, ArrowLeft: i - 1, ArrowUp: i - 1,
          Home: 0, End: tabs.length - 1 }[e.key];
        if (to === undefined) return;
        e.preventDefault();
        const next = tabs[(to + tabs.length) % tabs.length];
        selectTool(next.dataset.tool);
        next.focus();
      });
    });
  }

  // ---- model changes, undo, and the model kept in the browser --------------

  // After every change of the model. An edit (`byUser`: a form, undo, redo,
  // clear) takes the model away from the file or link in the address, which
  // then goes from the address, so that a reload does not bring the file back
  // over the edits.
  function modelChanged(byUser) {
    for (const f of $$('form.tool')) showRefusal(f, null);
    renderSketch();
    renderLoadSketch();
    renderForms();
    renderUndo();
    renderResultState(true);
    if (byUser && location.search) history.replaceState(null, '', location.pathname);
    keepSession();
  }

  function renderUndo() {
    $('#undo').disabled = !girdo.canUndo();
    $('#redo').disabled = !girdo.canRedo();
  }

  function undo() {
    if (girdo.undo()) modelChanged(true);
  }

  function redo() {
    if (girdo.redo()) modelChanged(true);
  }

  // The model and its undo history into the browser's storage, after every
  // change. When the storage is full, the oldest steps of undo go first.
  function keepSession() {
    const h = girdo.history();
    let past = h.past;
    for (;;) {
      try {
        localStorage.setItem(STORE, JSON.stringify({
          version: 1, past, now: h.now, future: h.future, kept: h.kept,
        }));
        return;
      } catch {
        if (past.length === 0) return;  // the page still works, only unkept
        past = past.slice(Math.ceil(past.length / 2));
      }
    }
  }

  // The model and history this browser kept, if any (true when restored).
  function restoreSession() {
    let kept = null;
    try {
      kept = JSON.parse(localStorage.getItem(STORE));
    } catch {
      kept = null;
    }
    if (!kept || kept.version !== 1 || !girdo.restoreHistory(kept)) return false;
    return true;
  }

  // The model in the address, compact and exact: ?model=CODE.
  function modelLink() {
    return location.origin + location.pathname + '?model=' + girdo.modelCode();
  }

  async function copyLink() {
    const link = modelLink();
    const field = $('#model-link');
    field.value = link;
    field.hidden = false;
    girdo.markKept();
    keepSession();
    try {
      await navigator.clipboard.writeText(link);
      showText('link_copied');
    } catch {
      showText('link_shown');
      field.focus();
      field.select();
    }
  }

  // Asks before a model with edits in no file or link is replaced by `what`;
  // resolves true to go on.
  function askReplace(what) {
    if (!girdo.unsaved()) return Promise.resolve(true);
    const dialog = $('#ask');
    dialog.querySelector('.ask-text').textContent = t('ask_text', { what });
    ready();  // the page waits for the user now
    return new Promise((resolve) => {
      dialog.returnValue = '';
      dialog.addEventListener('close', () => resolve(dialog.returnValue === 'open'), { once: true });
      dialog.showModal();
    });
  }

  // Results of another model than the one in the sketch are greyed out (the
  // diagrams, the table and the panel of reactions and peaks alike) and
  // cannot be downloaded; the message line says so once, when they turn old.
  function renderResultState(afterEdit) {
    const output = $('#output');
    const views = girdo.viewState();
    if (afterEdit && views.outOfDate && !output.classList.contains('stale')) {
      showText('out_of_date', 'warning');
    }
    output.classList.toggle('stale', views.outOfDate);
    for (const button of $$('[data-download]')) {
      if (RESULT_FILES.includes(button.dataset.download)) button.disabled = !views.downloadable;
    }
    // A print gives the results page while it belongs to the model in view.
    const printable = views.downloadable && $('#print-page svg') !== null;
    $('#print').disabled = !printable;
    document.body.classList.toggle('printable', printable);
    if (!views.downloadable) clearReadOuts();
  }

  // ---- analysis ------------------------------------------------------------------

  function analyse() {
    const r = girdo.analyse();
    state.runs += 1;
    if (r.outcome !== 'no-support') {
      // Results that fail their check of the equations are shown greyed and
      // marked, with the warning in the message line, as on the desktop.
      state.unreliable = r.hasResults && !r.reliable;
      $('#output').classList.toggle('unreliable', state.unreliable);
      for (let i = 0; i < 3; i++) $('#area-' + i).innerHTML = r.areas[i];
      nameFigures();
      clearReadOuts();
      $('#print-page').innerHTML = girdo.pageSvg();
      renderTable(r.hasResults ? r.rows : []);
      renderReactionsAndPeaks(r.hasResults ? r.reactionsAndPeaks : null);
    }
    showMessage(r.message, r.kind, r.beeps);
    renderResultState(false);
    if (window.girdoTimings && window.girdoTimings.firstDiagram === undefined &&
        r.outcome !== 'no-support') {
      window.girdoTimings.firstDiagram = performance.now();
    }
    document.body.dataset.runs = String(state.runs);
    document.body.dataset.outcome = r.outcome;
    return r;
  }

  // Each drawing is an image with a name of its own (the labels inside it
  // are read from the table and the panel of peaks).
  function nameFigures() {
    for (let i = 0; i < 3; i++) {
      const svg = $('#area-' + i + ' svg');
      if (!svg) continue;
      svg.setAttribute('role', 'img');
      svg.setAttribute('aria-label', state.unreliable
        ? t('unreliable_figure', { figure: t(FIGURES[i]) }) : t(FIGURES[i]));
    }
    const page = $('#print-page svg');
    if (page) {
      page.setAttribute('role', 'img');
      page.setAttribute('aria-label', state.unreliable
        ? t('unreliable_figure', { figure: t('page_figure') }) : t('page_figure'));
    }
  }

  // ---- the read-out ----------------------------------------------------------

  // The value of a diagram under the pointer or the finger, from the core
  // (as the desktop's message line says it), with a line across the diagram
  // where it is read. Within half a pixel of a node (a finger: 12 pixels)
  // the read-out is of the node.
  function readOut(event) {
    const area = event.currentTarget;
    const svg = area.querySelector('svg');
    if (!svg || !girdo) return;
    const box = svg.getBoundingClientRect();
    const view = svg.viewBox.baseVal;
    if (!(box.width > 0) || !view) return;
    const twipsPerPixel = view.width / box.width;
    const x = view.x + (event.clientX - box.left) * twipsPerPixel;
    const snap = (event.pointerType === 'touch' ? 12 : 0.5) * twipsPerPixel;
    showReadOut(area, x, snap);
  }

  // The read-out of diagram `area` at x (twips of its band).
  function showReadOut(area, x, snap) {
    const svg = area.querySelector('svg');
    const i = Number(area.dataset.area);
    const text = girdo.readOut(i, x, snap);
    $('#readout-' + i).textContent = text;
    let cursor = area.querySelector('.cursor');
    if (!cursor) {
      cursor = document.createElement('div');
      cursor.className = 'cursor';
      area.appendChild(cursor);
    }
    cursor.hidden = text === '';
    const box = svg.getBoundingClientRect();
    const view = svg.viewBox.baseVal;
    const left = box.left - area.getBoundingClientRect().left;
    cursor.style.left = `${left + ((x - view.x) / view.width) * box.width}px`;
  }

  // The keyboard reads a diagram node by node: the arrow keys step, Home and
  // End go to the ends of the beam.
  function readOutKey(event) {
    const area = event.currentTarget;
    const step = { ArrowLeft: -1, ArrowRight: 1, Home: -Infinity, End: Infinity }[event.key];
    if (step === undefined || !area.querySelector('svg') || !girdo) return;
    event.preventDefault();
    const now = area.dataset.place === undefined ? (step > 0 ? -1 : 33) : Number(area.dataset.place);
    const place = Math.max(0, Math.min(32, now + step));
    area.dataset.place = String(place);
    showReadOut(area, girdo.pageX(place), 1);
  }

  function clearReadOut(area) {
    $('#readout-' + area.dataset.area).textContent = '';
    delete area.dataset.place;
    const cursor = area.querySelector('.cursor');
    if (cursor) cursor.hidden = true;
  }

  function clearReadOuts() {
    for (const area of $$('.diagram')) clearReadOut(area);
  }

  function renderTable(rows) {
    const body = $('#results tbody');
    const fragment = document.createDocumentFragment();
    for (const cells of rows) {
      const tr = document.createElement('tr');
      for (const cell of cells) {
        const td = document.createElement('td');
        td.textContent = cell;
        tr.appendChild(td);
      }
      fragment.appendChild(tr);
    }
    body.replaceChildren(fragment);
  }

  // The panel of support reactions and peak values: shown when the core gives
  // them ({reactions: [{node, force, moment}], peaks: [{quantity, value, at}]}).
  function renderReactionsAndPeaks(data) {
    const panel = $('#reactions-peaks');
    panel.hidden = !data;
    if (!data) return;
    const fill = (selector, rows) => {
      const body = panel.querySelector(selector + ' tbody');
      body.replaceChildren(...rows.map((cells) => {
        const tr = document.createElement('tr');
        for (const cell of cells) {
          const td = document.createElement('td');
          td.textContent = cell;
          tr.appendChild(td);
        }
        return tr;
      }));
    };
    fill('#reactions', data.reactions.map((r) => [String(r.node), r.force, r.moment]));
    fill('#peaks', data.peaks.map((p) => [p.quantity, p.value, p.at]));
  }

  function renderMomentSign() {
    if (!girdo) return;
    const button = $('#moment-sign');
    const down = girdo.momentSign() > 0;
    button.textContent = down ? '+ ↓' : '+ ↑';
    button.title = msg(7);
    button.setAttribute('aria-label', t(down ? 'moment_down' : 'moment_up'));
  }

  // Results in view of the model as it is are drawn again with the other
  // sign; others stay as they are (out of date).
  function switchMomentSign() {
    const views = girdo.viewState();
    const again = views.drawn && !views.outOfDate;
    girdo.setMomentSign(-girdo.momentSign());
    renderMomentSign();
    if (again) analyse();
    else renderResultState(false);
  }

  // The run's message and the headers of its files follow the language: the
  // model in view is analysed again.
  function switchLanguage() {
    const again = state.runs > 0 && girdo.attemptCurrent();
    const next = lang() === 'ja' ? 'en' : 'ja';
    localStorage.setItem('girdo.lang', next);
    girdo.setLanguage(next === 'ja' ? 0 : 1);
    applyTexts();
    renderForms();
    for (const f of $$('form.tool')) showRefusal(f, null);
    if (again) analyse();
    else renderResultState(false);
  }

  // ---- setup files ------------------------------------------------------------------

  // Reads the bytes of a setup file into the model (after asking, when the
  // model has edits in no file or link) and analyses it.
  async function loadBytes(bytes, name) {
    if (!await askReplace(name)) return false;
    core.FS.writeFile('/in/setup.gdo', bytes);
    const r = girdo.loadSetupFile('/in/setup.gdo', name);
    core.FS.unlink('/in/setup.gdo');
    if (!r.loaded) {
      showMessage(r.message, 'error', 2);
      return false;
    }
    modelChanged(false);
    analyse();
    return true;
  }

  async function loadFile(file) {
    if (file.size > girdo.largestSetupFile()) {
      showMessage(girdo.setupTooLargeMessage(file.name, file.size), 'error', 2);
      return false;
    }
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (e) {
      showMessage(girdo.setupNotOpenedMessage(file.name, e && e.message ? e.message : String(e)),
        'error', 2);
      return false;
    }
    if (!await loadBytes(bytes, file.name)) return false;
    history.replaceState(null, '', location.pathname);
    return true;
  }

  // A setup file named by a link: read as untrusted input, with the reader and
  // the size limit of any other setup file. No cookies or referrer go with it.
  // While it loads, the page says so and offers Cancel; a server that sends
  // nothing for LINK_SILENCE_SECONDS is given up.
  async function loadUrl(link) {
    let url;
    try {
      url = new URL(link, location.href);
    } catch {
      url = null;
    }
    if (!url || (url.protocol !== 'http:' && url.protocol !== 'https:')) {
      showMessage(girdo.setupNotOpenedMessage(link, t('only_http')), 'error', 2);
      return false;
    }
    if (state.loading) state.loading.controller.abort();
    const controller = new AbortController();
    const loading = { link, controller, why: null };
    state.loading = loading;
    let silence = 0;
    const listen = () => {
      clearTimeout(silence);
      silence = setTimeout(() => {
        loading.why = 'timeout';
        controller.abort();
      }, LINK_SILENCE_SECONDS * 1000);
    };
    const busy = $('#busy');
    busy.querySelector('.busy-text').textContent = t('loading', { link });
    busy.hidden = false;
    const fail = (reason) => {
      if (loading.why === 'cancel') {
        showText('cancelled', 'info', { link });
      } else if (loading.why === 'timeout') {
        showMessage(girdo.setupNotOpenedMessage(link,
          t('timed_out', { s: String(LINK_SILENCE_SECONDS) })), 'error', 2);
      } else if (loading.why !== 'replaced') {
        showMessage(reason(), 'error', 2);
      }
      return false;
    };
    try {
      listen();
      let response;
      try {
        response = await fetch(url, {
          credentials: 'omit', referrerPolicy: 'no-referrer', cache: 'no-cache', redirect: 'follow',
          signal: controller.signal,
        });
      } catch {
        return fail(() => girdo.setupNotOpenedMessage(link, t('fetch_failed')));
      }
      if (!response.ok) {
        controller.abort();
        return fail(() => girdo.setupNotOpenedMessage(link, `HTTP ${response.status}`));
      }
      const limit = girdo.largestSetupFile();
      const declared = Number(response.headers.get('content-length'));
      if (declared > limit) {
        controller.abort();
        return fail(() => girdo.setupTooLargeMessage(link, declared));
      }
      const chunks = [];
      let total = 0;
      if (response.body) {
        const reader = response.body.getReader();
        for (;;) {
          listen();
          let part;
          try {
            part = await reader.read();
          } catch {
            return fail(() => girdo.setupNotOpenedMessage(link, t('fetch_failed')));
          }
          if (part.done) break;
          total += part.value.length;
          if (total > limit) {
            controller.abort();
            return fail(() => girdo.setupTooLargeMessage(link, total));
          }
          chunks.push(part.value);
        }
      }
      clearTimeout(silence);
      busy.hidden = true;
      const bytes = new Uint8Array(total);
      let at = 0;
      for (const c of chunks) {
        bytes.set(c, at);
        at += c.length;
      }
      return await loadBytes(bytes, link);
    } finally {
      clearTimeout(silence);
      if (state.loading === loading) {
        state.loading = null;
        busy.hidden = true;
      }
    }
  }

  function cancelLoading() {
    if (!state.loading) return;
    state.loading.why = 'cancel';
    state.loading.controller.abort();
  }

  // A link to a model (?model=CODE): the model itself, exactly.
  async function openModelLink(code) {
    if (!await askReplace(t('ask_link'))) return false;
    if (!girdo.openModelCode(code)) {
      showText('bad_model_link', 'error');
      return false;
    }
    modelChanged(false);
    analyse();
    return true;
  }

  // ---- downloads ------------------------------------------------------------------------

  // A button for each file of a run, in the order of the core's table, ahead
  // of the page's own downloads.
  function addRunFileButtons() {
    const box = $('.downloads .buttons');
    const first = box.firstElementChild;
    for (const f of girdo.outputFiles()) {
      const b = document.createElement('button');
      b.type = 'button';
      b.dataset.download = f.name;
      b.textContent = f.name;
      b.disabled = !f.setupCopy;
      box.insertBefore(b, first);
      if (f.setupCopy) {
        setupCopy = f.name;
      } else {
        RESULT_FILES.push(f.name);
      }
    }
  }

  function download(name) {
    let data;
    let type = 'text/plain';
    if (name === setupCopy) {
      data = girdo.setupText();
      // The model is now in a file of the user's.
      girdo.markKept();
      keepSession();
    } else if (name === 'girdo-page.svg') {
      data = girdo.pageSvg();
      type = 'image/svg+xml';
    } else if (name === 'girdo-diagrams.svg') {
      data = girdo.diagramsSvg();
      type = 'image/svg+xml';
    } else if (name === 'girdo-results.csv') {
      data = girdo.resultsCsv();
      type = 'text/csv';
    } else {
      // The files of the run, byte for byte (Girdo.dat in Shift-JIS when Japanese).
      data = core.FS.readFile(girdo.appDir() + '/' + name);
      type = 'application/octet-stream';
    }
    const url = URL.createObjectURL(new Blob([data], { type }));
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  // ---- wiring -------------------------------------------------------------------------------

  function isTextEntry(target) {
    return target instanceof HTMLElement && target.closest('input, textarea, select') !== null;
  }

  function wire() {
    const sketch = $('#sketch');
    sketch.addEventListener('pointerdown', onSketchDown);
    sketch.addEventListener('pointerup', onSketchUp);
    sketch.addEventListener('pointercancel', () => { state.drag = null; });
    sketch.addEventListener('pointermove', onSketchMove);
    sketch.addEventListener('pointerleave', () => { $('#hint').textContent = ''; });

    for (const area of $$('.diagram')) {
      area.addEventListener('pointermove', readOut);
      area.addEventListener('pointerdown', readOut);
      area.addEventListener('pointerleave', (e) => {
        if (e.pointerType === 'mouse') clearReadOut(area);
      });
      area.addEventListener('keydown', readOutKey);
    }

    wireForms();
    $('#analyse').addEventListener('click', analyse);
    $('#print').addEventListener('click', () => window.print());
    $('#undo').addEventListener('click', undo);
    $('#redo').addEventListener('click', redo);
    $('#clear').addEventListener('click', () => {
      if (girdo.clearModel().changed) modelChanged(true);
    });
    $('#copy-link').addEventListener('click', copyLink);
    $('#cancel-load').addEventListener('click', cancelLoading);
    $('#ask-open').addEventListener('click', () => $('#ask').close('open'));
    $('#ask-keep').addEventListener('click', () => $('#ask').close('keep'));
    $('#language').addEventListener('click', switchLanguage);
    $('#moment-sign').addEventListener('click', switchMomentSign);
    $('#open').addEventListener('click', () => $('#file').click());
    $('#file').addEventListener('change', async () => {
      const file = $('#file').files[0];
      $('#file').value = '';
      if (file) await loadFile(file);
    });
    $('#examples').addEventListener('change', async () => {
      const link = $('#examples').value;
      $('#examples').value = '';
      if (link && await loadUrl(link)) {
        history.replaceState(null, '', '?setup=' + encodeURIComponent(link));
      }
    });
    for (const button of $$('[data-download]')) {
      button.addEventListener('click', () => download(button.dataset.download));
    }

    // Leaving the page with edits that are in no file or link: the browser asks.
    window.addEventListener('beforeunload', (e) => {
      if (girdo && girdo.unsaved()) {
        e.preventDefault();
        e.returnValue = '';
      }
    });

    // Enter analyses, except where it belongs to a form or a control.
    document.addEventListener('keydown', (e) => {
      if (e.key === 'Enter' && !e.isComposing && !e.altKey && !e.ctrlKey && !e.metaKey &&
          !(e.target instanceof HTMLElement &&
            e.target.closest('form, button, select, a, input, dialog'))) {
        e.preventDefault();
        analyse();
        return;
      }
      const mod = e.ctrlKey || e.metaKey;
      if (!mod || isTextEntry(e.target)) return;
      const key = e.key.toLowerCase();
      if (key === 'z' && !e.shiftKey) {
        e.preventDefault();
        undo();
      } else if (key === 'y' || (key === 'z' && e.shiftKey)) {
        e.preventDefault();
        redo();
      }
    });

    // Drag and drop of a setup file anywhere on the page.
    let depth = 0;
    const drop = $('#drop');
    const hasFiles = (e) => e.dataTransfer && Array.from(e.dataTransfer.types).includes('Files');
    document.addEventListener('dragenter', (e) => {
      if (!hasFiles(e)) return;
      depth += 1;
      drop.hidden = false;
    });
    document.addEventListener('dragleave', (e) => {
      if (!hasFiles(e)) return;
      depth = Math.max(0, depth - 1);
      if (depth === 0) drop.hidden = true;
    });
    document.addEventListener('dragover', (e) => {
      if (hasFiles(e)) e.preventDefault();
    });
    document.addEventListener('drop', async (e) => {
      if (!hasFiles(e)) return;
      e.preventDefault();
      depth = 0;
      drop.hidden = true;
      const file = e.dataTransfer.files[0];
      if (file) await loadFile(file);
    });
  }

  // The page is ready for the user: started, and its link read or waiting for
  // an answer.
  function ready() {
    document.documentElement.dataset.loaded = 'true';
  }

  async function start() {
    window.girdoTimings = {};
    $('#message').textContent = TEXTS[initialLanguage()].starting;
    $('#message').dataset.kind = 'info';
    $('#message').hidden = false;
    try {
      core = await createGirdoCore({ locateFile: (file) => file });
    } catch (e) {
      $('#message').textContent = TEXTS[initialLanguage()].core_failed + e;
      $('#message').dataset.kind = 'error';
      return;
    }
    core.FS.mkdirTree('/in');
    girdo = new core.Girdo('/girdo');
    girdo.setLanguage(initialLanguage() === 'ja' ? 0 : 1);
    window.girdoTimings.coreReady = performance.now();
    renderNodeNumbers();
    applyTexts();
    addRunFileButtons();
    wire();
    const restored = restoreSession();
    renderLoadSketch();
    selectTool('support');
    renderUndo();
    renderResultState(false);
    showText(restored && (girdo.canUndo() || girdo.canRedo()) ? 'restored' : 'welcome');
    document.documentElement.dataset.girdo = 'ready';

    const params = new URLSearchParams(location.search);
    const code = params.get('model');
    const link = params.get('setup');
    if (code !== null) await openModelLink(code);
    else if (link) await loadUrl(link);
    ready();

    if ('serviceWorker' in navigator && window.isSecureContext) {
      navigator.serviceWorker.register('sw.js').catch(() => {});
    }
  }

  if (document.readyState === 'loading') {
    document.addEventListener('DOMContentLoaded', start);
  } else {
    start();
  }
})();
